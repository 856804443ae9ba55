// The site kept for use without the network (service_worker.js). A new
// version that arrived is not switched to under the user's figure: a note
// says it is ready, and a click on it switches (the figure is kept in the
// browser's storage and offered back after the reload).
const UPDATE_READY = '新しい版があります。ここをクリックすると切り替わります(図はこのブラウザに残ります)。';

export function keepOffline(note) {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  const offerUpdate = (worker) => {
    note.textContent = UPDATE_READY;
    note.hidden = false;
    note.onclick = () => {
      note.hidden = true;
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
      worker.postMessage('take-over');
    };
  };
  navigator.serviceWorker.register('service_worker.js').then((registration) => {
    if (registration.waiting && navigator.serviceWorker.controller) offerUpdate(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker?.addEventListener('statechange', () => {
        // Only an update: the first worker has no page to replace.
        if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate(worker);
      });
    });
  }, (error) => console.warn('the site is not kept for offline use', error));
}
