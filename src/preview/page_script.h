#pragma once

#include <string_view>

namespace keldrim {

// The page's style. Colours are plain and distinct so that an element can be found on a
// picture of the page: Bit Text red, Icon blue, Mondo Font and its outline green, the mark of
// the current frame's placement magenta, drawn around it and under the elements.
inline constexpr std::string_view kPageStyle = R"(
html, body { margin: 0; height: 100%; overflow: hidden; background: #fff; color: #000;
  font: 14px sans-serif; }
#controls { position: fixed; left: 0; right: 0; top: 0; height: 40px; display: flex;
  align-items: center; gap: 12px; padding: 0 12px; background: #eee;
  border-bottom: 1px solid #ccc; }
#play { width: 5.5em; }
#position { min-width: 12em; font-variant-numeric: tabular-nums; }
#notes { position: fixed; left: 0; right: 0; bottom: 0; height: 64px; margin: 0;
  padding: 4px 12px; overflow: auto; background: #f6f6f6; border-top: 1px solid #ccc;
  font-size: 12px; box-sizing: border-box; }
#notes p { margin: 0 0 2px 0; }
#view { position: fixed; left: 0; top: 41px; width: 100%; height: calc(100% - 105px); }
#view text { font-family: monospace; white-space: pre; dominant-baseline: hanging; }
#view line, #view polygon, #view rect, #view circle, #view polyline {
  vector-effect: non-scaling-stroke; stroke-width: 1.5; }
#background line { stroke: #888; }
.path { fill: none; stroke: #d8d8d8; }
.frame, .end { display: none; }
.frame.shown, .end.shown { display: inline; }
.element line, .element polygon { fill: none; stroke: #00a000; }
.element text.mondo { fill: #00a000; }
.element text.bit { fill: #e00000; }
.element rect.icon { fill: #0050ff; stroke: none; }
.element text.icon { fill: #0050ff; }
#mark { fill: none; stroke: #ff00ff; stroke-width: 2; }
)";

// The page's script. Every element is drawn throughout: its first frame until its turn, the
// current frame during its frames, its end placement after them. It plays the frames in order
// and follows the controls and the keys (space plays and pauses, the arrow keys step);
// "#frame=K" (or "#step=K", as older pages were linked) opens the page paused at frame K. It
// holds no text of the drawing: it finds the frames in the picture.
inline constexpr std::string_view kPageScript = R"(
(function () {
  'use strict';
  var frames = document.querySelectorAll('#elements .frame');
  var count = frames.length;
  var play = document.getElementById('play');
  var slider = document.getElementById('slider');
  var position = document.getElementById('position');
  var speed = document.getElementById('speed');
  var mark = document.getElementById('mark');
  var elements = [];
  var groups = document.querySelectorAll('#elements > .element');
  var before = 0;
  for (var i = 0; i < groups.length; ++i) {
    var own = groups[i].querySelectorAll('.frame');
    var path = groups[i].querySelector('.path');
    if (path) groups[i].insertBefore(path, groups[i].firstChild);
    elements.push({ first: before, last: before + own.length - 1, start: own[0] || null,
                    finish: groups[i].querySelector('.end') || own[own.length - 1] || null,
                    shown: null });
    before += own.length;
  }
  var current = -1;
  var timer = null;

  // Shows each element as it stands at frame k (from 0).
  function layOut(k) {
    for (var i = 0; i < elements.length; ++i) {
      var e = elements[i];
      var part = k < e.first ? (e.start || e.finish) : k > e.last ? (e.finish || e.start)
                                                                   : frames[k];
      if (part === e.shown) continue;
      if (e.shown) e.shown.classList.remove('shown');
      if (part) part.classList.add('shown');
      e.shown = part;
    }
  }
  function show(k) {
    if (count === 0) return;
    k = Math.min(Math.max(k, 1), count);
    current = k - 1;
    layOut(current);
    mark.setAttribute('cx', frames[current].getAttribute('data-x'));
    mark.setAttribute('cy', frames[current].getAttribute('data-y'));
    mark.setAttribute('visibility', 'visible');
    slider.value = String(k);
    position.textContent = 'frame ' + k + ' of ' + count;
    document.body.setAttribute('data-frame', String(k));
  }
  function pause() {
    if (timer !== null) clearInterval(timer);
    timer = null;
    play.textContent = 'Play';
  }
  function start() {
    if (count === 0) return;
    pause();
    timer = setInterval(function () { show(current + 1 >= count ? 1 : current + 2); },
                        1000 / Number(speed.value));
    play.textContent = 'Pause';
  }
  function toggle() { if (timer === null) start(); else pause(); }
  function step(by) {
    if (count === 0) return;
    pause();
    show(current + 1 + by);
  }
  function fromFragment() {
    var match = /^#(?:frame|step)=([0-9]+)$/.exec(window.location.hash);
    if (!match) return false;
    pause();
    show(parseInt(match[1], 10));
    return true;
  }

  play.addEventListener('click', toggle);
  slider.addEventListener('input', function () { pause(); show(Number(slider.value)); });
  speed.addEventListener('change', function () { if (timer !== null) start(); });
  document.addEventListener('keydown', function (event) {
    if (event.target === speed || event.altKey || event.ctrlKey || event.metaKey) return;
    var by = { ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1 }[event.key];
    if (event.key === ' ') toggle();
    else if (by) step(by);
    else return;
    event.preventDefault();
  });
  window.addEventListener('hashchange', fromFragment);
  layOut(0);
  if (count === 0) {
    play.disabled = true;
    slider.disabled = true;
  } else if (!fromFragment()) {
    show(1);
    start();
  }
})();
)";

}  // namespace keldrim
