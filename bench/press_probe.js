// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run in the page once the program is there (bench/web_startup.py, bench/web_engines.mjs): times
// each press from outside the program, from the release of the pointer (the event's own time
// stamp, when the browser took it in) until Qt puts the window's new picture on its canvas
// (putImageData, which Qt's web platform draws each frame with) after the program has announced
// the press's outcome: the first picture that shows it. window.pressProbe.last is then that
// time in milliseconds, and .presses counts the releases seen.
(() => {
  if (window.pressProbe) return;
  const probe = window.pressProbe = { presses: 0, at: null, announced: false, last: null };
  const announcement = document.getElementById("array-exercise-announcement");
  new MutationObserver(() => { if (probe.at !== null) probe.announced = true; })
    .observe(announcement, { childList: true, characterData: true, subtree: true });
  addEventListener("pointerup", event => {
    probe.presses += 1;
    probe.at = event.timeStamp;
    probe.announced = false;
    probe.last = null;
  }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (probe.announced && probe.last === null) probe.last = performance.now() - probe.at;
  };
})();
