// The painter of the page's canvas in a worker of its own: the page sends
// each batch of drawing commands and goes on with the next event while the
// canvas is drawn here; each batch is answered with the frames it began and
// the milliseconds its drawing took.
//
// A benchmark (?slowdown=K) has each batch drawn at once, so that its time
// is the drawing's, and a slower device's worker kept busy K − 1 times as
// long again: the browser's CPU slow-down reaches the page's thread only,
// never a worker's.
import { FramePainter } from './frame_painter.js';

let painter = null;
let timed = false;
let slowdown = 1;

onmessage = ({ data }) => {
  if (data.canvas) {
    painter = new FramePainter(data.canvas, (width, height) => new OffscreenCanvas(width, height));
    timed = data.slowdown !== null && data.slowdown !== undefined;
    slowdown = timed ? data.slowdown : 1;
    return;
  }
  if (data.read !== undefined) {
    const image = painter.pixels();
    postMessage({ read: data.read, width: image.width, height: image.height, data: image.data }, [image.data.buffer]);
    return;
  }
  const start = performance.now();
  const frames = painter.run(data.numbers, data.texts);
  if (timed) painter.finish();
  const spent = performance.now() - start;
  while (slowdown > 1 && performance.now() < start + slowdown * spent);
  postMessage({ frames, milliseconds: spent });
};
