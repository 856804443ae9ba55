// examples/triangle-centres.zyl built with JSXGraph, step for step, for the
// comparison of its update with the page's drag frame (bench/jsxgraph/compare.js).
//   index.html                      the figure; fps_page.js --page jsxgraph drags it
//   index.html?updates=N&runs=R     800×600; times N updates of point A along the
//                                   path of `zylen --bench` and prints one JSON line
//   …&renderer=canvas               the same on JSXGraph's canvas renderer (texts on
//                                   the canvas too), each update rastered before the
//                                   next as the page's painted drag step is
'use strict';
const query = new URLSearchParams(location.search);
const timed = query.has('updates');
const onCanvas = query.get('renderer') === 'canvas';
if (timed) document.body.classList.add('fixed');

// The page's standard view: 20 pixels a unit, the origin at the centre.
const box = document.getElementById('board').getBoundingClientRect();
const halfWidth = box.width / 40, halfHeight = box.height / 40;
const board = JXG.JSXGraph.initBoard('board', {
  boundingbox: [-halfWidth, halfHeight, halfWidth, -halfHeight], axis: false, grid: false,
  showNavigation: false, showCopyright: false, keepAspectRatio: true,
  ...(onCanvas ? { renderer: 'canvas', text: { display: 'internal' } } : {}),
});
// A pixel read makes the canvas raster what it was asked to draw.
const canvas = onCanvas ? document.querySelector('#board canvas') : null;
const raster = canvas ? canvas.getContext('2d') : null;

// Steps 1-3: the free points.
const A = board.create('point', [-5, -3], { name: 'A' });
const B = board.create('point', [6, -2], { name: 'B' });
const C = board.create('point', [0, 4], { name: 'C' });
// 4-6: the sides.
board.create('line', [A, B]);
const bc = board.create('line', [B, C]);
const ca = board.create('line', [C, A]);
// 7-8: circumcircle and circumcentre.
const circumcircle = board.create('circumcircle', [A, B, C], { point: { visible: false } });
const O = board.create('circumcenter', [A, B, C], { name: 'O' });
// 9: incircle.
board.create('incircle', [A, B, C], { point: { visible: false } });
// 10: nine-point circle, through the midpoints of the sides.
const mids = [[A, B], [B, C], [C, A]].map(([p, q]) => board.create('midpoint', [p, q], { visible: false }));
board.create('circumcircle', mids, { point: { visible: false } });
// 11: the excircle opposite A.
const side = (p, q) => p.Dist(q);
const excentre = board.create('point', [
  () => { const a = side(B, C), b = side(C, A), c = side(A, B); return (-a * A.X() + b * B.X() + c * C.X()) / (-a + b + c); },
  () => { const a = side(B, C), b = side(C, A), c = side(A, B); return (-a * A.Y() + b * B.Y() + c * C.Y()) / (-a + b + c); },
], { visible: false });
board.create('circle', [excentre, () => {
  const a = side(B, C), b = side(C, A), c = side(A, B), s = (a + b + c) / 2;
  const area = Math.sqrt(Math.max(0, s * (s - a) * (s - b) * (s - c)));
  return area / (s - a);
}]);
// 12-13: orthocentre and centroid.
// (JSXGraph has no orthocentre of its own: two altitudes meet there.)
const H = board.create('intersection', [
  board.create('perpendicular', [bc, A], { visible: false }), board.create('perpendicular', [ca, B], { visible: false }), 0,
], { name: 'H' });
board.create('point', [() => (A.X() + B.X() + C.X()) / 3, () => (A.Y() + B.Y() + C.Y()) / 3], { name: 'G' });
// 14-15: the Euler line and where it meets the circumcircle.
const euler = board.create('line', [O, H]);
board.create('intersection', [euler, circumcircle, 0]);
board.create('intersection', [euler, circumcircle, 1]);
// 16: the perpendicular from A to BC and its foot.
board.create('perpendicular', [bc, A]);
board.create('perpendicularpoint', [A, bc]);
// 17: the bisector of angle BAC.
board.create('bisector', [B, A, C]);
// 18-20: AB, ∠ABC and ΔABC, listed as the page lists its numbers.
board.create('text', [-halfWidth + 0.5, halfHeight - 1, () => 'AB = ' + A.Dist(B).toFixed(13)]);
board.create('text', [-halfWidth + 0.5, halfHeight - 2, () => {
  const u = [A.X() - B.X(), A.Y() - B.Y()], v = [C.X() - B.X(), C.Y() - B.Y()];
  return '∠ABC = ' + (Math.acos((u[0] * v[0] + u[1] * v[1]) / (Math.hypot(...u) * Math.hypot(...v))) * 180 / Math.PI).toFixed(13);
}]);
board.create('text', [-halfWidth + 0.5, halfHeight - 3, () =>
  'ΔABC = ' + Math.abs(((B.X() - A.X()) * (C.Y() - A.Y()) - (C.X() - A.X()) * (B.Y() - A.Y())) / 2).toFixed(13)]);

// For fps_page.js: where a drag of A starts, and a frame counted after each
// update that changed the board (one animation frame at most per update).
let frameAsked = false;
board.on('update', () => {
  if (frameAsked || !window.zylenFrameDrawn) return;
  frameAsked = true;
  requestAnimationFrame(() => { frameAsked = false; window.zylenFrameDrawn(); });
});
window.benchDragStart = () => {
  const [x, y] = A.coords.scrCoords.slice(1);
  const r = document.getElementById('board').getBoundingClientRect();
  return { x: r.left + x, y: r.top + y };
};
window.benchReady = true;

// The timed run: A along start + (0.8 sin 3t, 0.6 sin 2t), t = 2πk/N, as
// `zylen --bench` moves the point; each position one update of the board.
if (timed) {
  const steps = Number(query.get('updates')) || 2000, runs = Number(query.get('runs')) || 5;
  const startX = A.X(), startY = A.Y();
  const pass = () => {
    for (let k = 0; k < steps; ++k) {
      const t = 2 * Math.PI * k / steps;
      A.setPositionDirectly(JXG.COORDS_BY_USER, [startX + 0.8 * Math.sin(3 * t), startY + 0.6 * Math.sin(2 * t)]);
      board.update();
      raster?.getImageData(0, 0, 1, 1);
    }
  };
  pass();  // warm-up
  const samples = [];
  for (let run = 0; run < runs; ++run) {
    const t0 = performance.now();
    pass();
    samples.push((performance.now() - t0) * 1000 / steps);
  }
  samples.sort((a, b) => a - b);
  const line = JSON.stringify({ page: 'jsxgraph', renderer: onCanvas ? 'canvas' : 'svg', version: JXG.version, steps, runs,
    updateMicroseconds: { median: samples[Math.floor(runs / 2)], min: samples[0], max: samples[runs - 1] } });
  const result = document.getElementById('result');
  result.textContent = line;
  result.hidden = false;
  console.log(line);
}
