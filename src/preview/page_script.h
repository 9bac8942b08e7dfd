#pragma once

#include <string_view>

namespace keldrim {

// The page's style. Colours are plain and distinct so that a step can be found on a picture
// of the page: Bit Text red, Icon blue, Mondo Font and its outline green, the mark of the
// step's placement magenta.
inline constexpr std::string_view kPageStyle = R"(
html, body { margin: 0; height: 100%; overflow: hidden; background: #fff; color: #000;
  font: 14px sans-serif; }
#controls { position: fixed; left: 0; right: 0; top: 0; height: 40px; display: flex;
  align-items: center; gap: 12px; padding: 0 12px; background: #eee;
  border-bottom: 1px solid #ccc; }
#notes { position: fixed; left: 0; right: 0; bottom: 0; height: 64px; margin: 0;
  padding: 4px 12px; overflow: auto; background: #f6f6f6; border-top: 1px solid #ccc;
  font-size: 12px; box-sizing: border-box; }
#notes p { margin: 0 0 2px 0; }
#view { position: fixed; left: 0; top: 41px; width: 100%; height: calc(100% - 105px); }
#view text { font-family: monospace; white-space: pre; dominant-baseline: hanging; }
#view line, #view polygon, #view rect, #view circle, #trail {
  vector-effect: non-scaling-stroke; stroke-width: 1.5; }
#background line { stroke: #888; }
#trail { fill: none; stroke: #ccc; stroke-dasharray: 4 3; }
.step { display: none; }
.step.current { display: inline; }
.step line, .step polygon { fill: none; stroke: #00a000; }
.step text.mondo { fill: #00a000; }
.step text.bit { fill: #e00000; }
.step rect.icon { fill: #0050ff; stroke: none; }
.step text.icon { fill: #0050ff; }
.step circle.mark { fill: none; stroke: #ff00ff; stroke-width: 2; }
)";

// The page's script: it shows one step at a time, plays them in order and follows the
// controls; "#step=K" opens the page paused at step K. It holds no text of the drawing: it
// finds the steps in the picture.
inline constexpr std::string_view kPageScript = R"(
(function () {
  'use strict';
  var steps = document.querySelectorAll('#steps > .step');
  var count = steps.length;
  var play = document.getElementById('play');
  var slider = document.getElementById('slider');
  var position = document.getElementById('position');
  var speed = document.getElementById('speed');
  var trail = document.getElementById('trail');
  var shown = -1;
  var timer = null;

  if (trail) trail.parentNode.insertBefore(trail, document.getElementById('steps'));

  function show(k) {
    if (count === 0) return;
    k = Math.min(Math.max(k, 1), count);
    if (shown >= 0) steps[shown].classList.remove('current');
    shown = k - 1;
    steps[shown].classList.add('current');
    slider.value = String(k);
    position.textContent = 'step ' + k + ' of ' + count;
    document.body.setAttribute('data-step', String(k));
  }
  function pause() {
    if (timer !== null) clearInterval(timer);
    timer = null;
    play.textContent = 'Play';
  }
  function start() {
    if (count === 0) return;
    pause();
    timer = setInterval(function () { show(shown + 1 >= count ? 1 : shown + 2); },
                        1000 / Number(speed.value));
    play.textContent = 'Pause';
  }
  function fromFragment() {
    var match = /^#step=([0-9]+)$/.exec(window.location.hash);
    if (!match) return false;
    pause();
    show(parseInt(match[1], 10));
    return true;
  }

  play.addEventListener('click', function () { if (timer === null) start(); else pause(); });
  slider.addEventListener('input', function () { pause(); show(Number(slider.value)); });
  speed.addEventListener('change', function () { if (timer !== null) start(); });
  window.addEventListener('hashchange', fromFragment);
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
