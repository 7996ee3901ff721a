// The page: the splash painted first, the handheld made as the page loads, its face drawn
// behind the splash; PLAY starts the sound (a browser lets audio start only at the player's
// gesture) and hands the face the player's keys, mouse, fingers and, on a phone held upright,
// the big buttons under it. Exit (Esc) ends the run and shows the splash, as a new start of
// the program would. A hidden page pauses a game, which waits for its player.
import { Announcer } from './announcer.js';
import { Cues } from './cues.js';
import { DeviceClock, localMsOfDay } from './device_clock.js';
import { FaceView } from './face_view.js';
import { Control, Handheld } from './handheld.js';
import values from './build_values.js';
import { Input } from './input.js';
import { Menu } from './menu.js';
import { fetchPhotos, photoRatio } from './pictures.js';
import { readStored, writeStored } from './stored_values.js';
import { TouchButtons } from './touch_buttons.js';
import { Windows } from './windows.js';

// The photos of the face are on the way while the handheld's module compiles.
fetchPhotos(values.photos, FaceView.fittingScale());
const audio = new AudioContext();
const canvas = document.getElementById('face');
let view = null;
let announcer = null;
let playing = false;

const windows = new Windows({ onPlay: play, face: canvas });
const page = {
  cueProblem: (cue) => cues.problem(cue),
  playCue: (cue, deviceMs) => cues.play(cue, deviceMs),
  stopCue: (cue, deviceMs) => cues.stop(cue, deviceMs),
  readStored,
  writeStored,
  showError: (text) => windows.showError(text),
  stepDone: () => {
    cues.applyPending();
    view.stepDone();
    announcer?.update();
  },
};
let handheld;
try {
  handheld = await Handheld.load(page);
} catch (error) {
  // A browser without the WebAssembly features the handheld is built with, or a module that
  // could not be fetched: said in the page's error box instead of a blank page.
  windows.showError(`The handheld cannot start in this browser: ${error.message || error}`);
  throw error;
}
performance.mark('moneyfall-module-ready');
const clock = new DeviceClock(handheld);
const cues = new Cues(audio, () => clock.deviceNow());
view = new FaceView(canvas, handheld);
const pictureFailed = (error) =>
  windows.showError(`A picture of the handheld cannot be fetched: ${error.message || error}`);
view.onError = pictureFailed;
view.prefetch();
// The device opens its cues as it is made, so they come first.
await cues.load(handheld.cues, (peakSum) => handheld.mixGain(peakSum));
performance.mark('moneyfall-cues-ready');
view.onDrawn = () => {
  view.onDrawn = () => {};
  performance.mark('moneyfall-face-drawn');
};

const press = (control, pressed) => clock.input(() => handheld.control(control, pressed));
const touchButtons = new TouchButtons({ press, active: () => faceActive() });
announcer = new Announcer(document.getElementById('status'), handheld,
                          (paused) => touchButtons.showPaused(paused));

function powerOn() {
  clock.restart();
  handheld.powerOn(localMsOfDay());
  announcer.reset();
  clock.arm();
}

function play() {
  audio.resume();
  playing = true;
}

function exit() {
  playing = false;
  cues.silenceAll();
  powerOn();
  view.drawAll();
  windows.showSplash();
}

// Pauses a game that runs; the clock keeps the time.
function pauseGame() {
  if (playing && handheld.status().gameOn && !handheld.paused()) {
    press(Control.Pause, true);
    press(Control.Pause, false);
  }
}

// A phone has no room beside the LCD: a window opened there while a game runs pauses it.
const isPhone = () => matchMedia('(pointer: coarse)').matches || Math.min(innerWidth, innerHeight) < 500;
function openWindow(show) {
  return () => {
    if (isPhone()) pauseGame();
    show();
  };
}

const faceActive = () => playing && !windows.modalOpen() && !windows.focusInWindow();
const menu = new Menu({
  about: openWindow(() => windows.showAbout()),
  readme: openWindow(() => windows.showText('readme.txt', "Readme.txt")),
  whatsnew: openWindow(() => windows.showText('whatsnew.txt', "Whatsnew.txt")),
  exit,
  closeWindow: () => windows.closeFront(),
}, faceActive);

// A tap or click on the face is the face's at once: the keyboard comes back to it from a window
// first; while the game is paused, the tap resumes it and does nothing else.
let swallowMouse = false;
canvas.addEventListener('pointerdown', (e) => {
  canvas.focus({ preventScroll: true });
  if (!faceActive() || !handheld.paused()) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  swallowMouse = e.pointerType === 'mouse';
  press(Control.Pause, true);
  press(Control.Pause, false);
}, { capture: true });
canvas.addEventListener('mousedown', (e) => {
  if (swallowMouse) e.stopImmediatePropagation();
  swallowMouse = false;
}, { capture: true });

// PLAY from a key or a pad's button while the splash waits.
const playFromSplash = () => {
  if (!windows.splash.open || windows.error.open) return false;
  document.getElementById('play').click();
  return true;
};
new Input({
  canvas: view.canvas, handheld, view, active: faceActive,
  clock,
  openMenu: (x, y) => menu.open(x, y),
  play: playFromSplash,
});

// A hidden page pauses the game; it stays paused until the player resumes it.
document.addEventListener('visibilitychange', () => { if (document.hidden) pauseGame(); });
// Sound the browser suspended (a call on a phone, another app's audio) comes back at the
// player's next tap or key.
for (const type of ['pointerdown', 'keydown'])
  addEventListener(type, () => { if (playing && audio.state !== 'running') audio.resume(); },
                   { capture: true });

powerOn();
// Without its pictures the face cannot be shown: the error box names the file, and the page
// goes no further.
const laidOut = await view.layout().then(() => true, (error) => { pictureFailed(error); return false; });
if (laidOut) {
  const relayout = () => view.layout().catch(pictureFailed);
  addEventListener('resize', relayout);
  matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', relayout);
  if (!playing) windows.showSplash();
}

// Offline play: the service worker keeps the site with the photos of this screen's scales (the
// face's, and the windows' for the pixel ratio). A
// browser that refuses it (storage blocked) plays on without it.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  const face = photoRatio(FaceView.fittingScale());
  navigator.serviceWorker.register(`sw.js?photos=${face}&windows=${photoRatio(devicePixelRatio)}`)
      .catch((error) => console.info('Offline play is not available:', error.message || error));
}
