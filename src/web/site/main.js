// The page: the handheld made as the page loads, its face drawn behind the splash; PLAY
// starts the sound (a browser lets audio start only at the player's gesture) and hands the
// face the player's keys, mouse and fingers. Exit (Esc) ends the run and shows the splash, as
// a new start of the program would.
import { Cues } from './cues.js';
import { DeviceClock, localMsOfDay } from './device_clock.js';
import { FaceView } from './face_view.js';
import { Handheld } from './handheld.js';
import { Input } from './input.js';
import { Menu } from './menu.js';
import { readStored, writeStored } from './stored_values.js';
import { Windows } from './windows.js';

const audio = new AudioContext();
let view = null;
let playing = false;

const windows = new Windows({ onPlay: play });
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
const clock = new DeviceClock(handheld);
const cues = new Cues(audio, () => clock.deviceNow());
view = new FaceView(document.getElementById('face'), handheld);
view.prefetch();
// The device opens its cues as it is made, so they come first.
await cues.load(handheld.cues, (peakSum) => handheld.mixGain(peakSum));
view.onDrawn = () => {
  view.onDrawn = () => {};
  performance.mark('moneyfall-face-drawn');
};

function powerOn() {
  clock.restart();
  handheld.powerOn(localMsOfDay());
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

const faceActive = () => playing && !windows.modalOpen() && !windows.focusInWindow();
const menu = new Menu({
  about: () => windows.showAbout(),
  readme: () => windows.showText('readme.txt', "Readme.txt"),
  whatsnew: () => windows.showText('whatsnew.txt', "Whatsnew.txt"),
  exit,
}, faceActive);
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

powerOn();
await view.layout();
addEventListener('resize', () => view.layout());
matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => view.layout());
windows.showSplash();

if ('serviceWorker' in navigator && location.protocol !== 'file:')
  navigator.serviceWorker.register('sw.js');
