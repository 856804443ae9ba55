// The painter of the page's canvas in a worker of its own: the page sends
// each batch of drawing commands and goes on with the next event while the
// canvas is drawn here; each batch is answered with the frames it began.
import { FramePainter } from './frame_painter.js';

let painter = null;

onmessage = ({ data }) => {
  if (data.canvas) {
    painter = new FramePainter(data.canvas, (width, height) => new OffscreenCanvas(width, height));
    return;
  }
  if (data.read !== undefined) {
    const image = painter.pixels();
    postMessage({ read: data.read, width: image.width, height: image.height, data: image.data }, [image.data.buffer]);
    return;
  }
  postMessage({ frames: painter.run(data.numbers, data.texts) });
};
