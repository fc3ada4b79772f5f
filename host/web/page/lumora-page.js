// The page around the game: it sizes the canvas to the window and the device pixel ratio
// (portrait first), points the game's servers at this page's own origin, turns the
// browser's back into the game's back key, tells the game when the tab is hidden, and
// gives tests a window onto the game (window.lumora). A test that sets
// window.lumoraAutomation = {script: TEXT, seed: N, data: {NAME: TEXT}} before the page runs
// has the game play that automation script, as the desktop's --script and --seed, with those
// files put into its data folder before it starts.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const message = document.getElementById("message");
  const query = new URLSearchParams(location.search);
  const started = performance.now();

  // The frame in CSS pixels, which are the game's points: the window's height, and its
  // width up to a portrait shape on wide screens.
  const frameHeight = Math.max(480, Math.floor(window.innerHeight));
  const frameWidth = Math.max(320, Math.min(Math.floor(window.innerWidth),
                                            Math.round(frameHeight * 0.75)));
  const pixelRatio = Math.min(3, Math.max(1, window.devicePixelRatio || 1));

  // Keeps the frame's shape, centred, whatever the window does later.
  function place() {
    const scale = Math.min(window.innerWidth / frameWidth, window.innerHeight / frameHeight);
    const width = Math.floor(frameWidth * scale);
    const height = Math.floor(frameHeight * scale);
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.style.left = Math.floor((window.innerWidth - width) / 2) + "px";
    canvas.style.top = Math.floor((window.innerHeight - height) / 2) + "px";
  }
  place();
  window.addEventListener("resize", place);

  let running = false;
  function call(name, ...args) {
    return running ? Module["_" + name](...args) : 0;
  }
  function text(name) {
    const pointer = call(name);
    return pointer ? JSON.parse(Module.UTF8ToString(pointer)) : null;
  }

  // The browser's back stays on the page and becomes the game's back key.
  history.pushState({ lumora: true }, "");
  window.addEventListener("popstate", function () {
    call("lumora_back");
    history.pushState({ lumora: true }, "");
  });
  document.addEventListener("visibilitychange", function () {
    call("lumora_set_hidden", document.hidden ? 1 : 0);
  });

  const automation = window.lumoraAutomation || {};
  const gameArguments = ["--width", String(frameWidth), "--height", String(frameHeight),
                         "--pixel-ratio", String(pixelRatio)];
  if (typeof automation.script === "string") {
    gameArguments.push("--script", "/automation/script.txt");
  }
  if (automation.seed !== undefined) gameArguments.push("--seed", String(automation.seed));
  if (automation.data) gameArguments.push("--data-from", "/automation/data");

  // The automation's files, in the page's memory only: the game copies the data once loaded.
  function writeAutomationFiles() {
    const fs = Module.FS;
    fs.mkdirTree("/automation/data");
    if (typeof automation.script === "string") {
      fs.writeFile("/automation/script.txt", automation.script);
    }
    for (const [name, text] of Object.entries(automation.data || {})) {
      fs.writeFile("/automation/data/" + name, text);
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: gameArguments,
    preRun: [function () {
      writeAutomationFiles();
      // The game's API, promotions, invitations and pictures: this page's own server.
      const env = Module.ENV;
      const origin = location.origin;
      env.LUMORA_API_BASE_ADDRESS = origin + "/";
      env.LUMORA_PROMOTION_SERVER = origin;
      env.LUMORA_INVITATION_SITE = origin;
      env.LUMORA_FACEBOOK_GRAPH_HOST = origin;
      if (query.get("renderer") === "software") {
        env.SDL_RENDER_DRIVER = "software";
      }
    }],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    onRuntimeInitialized: function () {
      running = true;
      window.lumora.runtimeAt = performance.now();
      message.remove();
    },
    onAbort: function (what) { message.textContent = "The game stopped: " + what; },
  };

  // What tests read: the scene's nodes (script points, y down), the taps that solve the
  // board on screen, the host's state, and where a game point is on the page.
  window.lumora = {
    frameWidth: frameWidth,
    frameHeight: frameHeight,
    startedAt: started,
    sceneTree: function () { return text("lumora_scene_tree"); },
    solvingTaps: function () { return text("lumora_solving_taps"); },
    status: function () { return text("lumora_status"); },
    toPage: function (x, y) {
      const box = canvas.getBoundingClientRect();
      return [box.left + x * box.width / frameWidth, box.top + y * box.height / frameHeight];
    },
  };
})();
