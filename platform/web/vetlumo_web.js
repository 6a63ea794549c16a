// The page side of the browser host (declared in web_js.h): Web Audio sound, progress mirrored
// into localStorage, the canvas fit and its input, downloads, new tabs and the console. What a
// test reads (the trace, sound counters, screen timings) is on window.vetlumo.
mergeInto(LibraryManager.library, {
  // --- shared page state ---
  $VL: {
    page: null,  // window.vetlumo
    ensurePage: function() {
      if (!VL.page) {
        VL.page = window.vetlumo = window.vetlumo || {};
        VL.page.scenes = [];
        VL.page.frameTimes = [];
        VL.page.input = [];  // the last input handed to the game: [touch phase, finger id], 'back', 'shake'
        VL.page.audio = {played: 0, effectsStarted: 0, decoded: 0, failed: 0, state: 'none'};
      }
      return VL.page;
    },
  },

  // --- sound ---
  $VLAudio__deps: ['$VL'],
  $VLAudio: {
    ctx: null, effectsBus: null, musicBus: null,
    buffers: {},   // path -> {buffer, waiting: [start functions]} once asked for
    effects: {},   // id -> effect
    nextId: 1,
    music: null,
    context: function() {
      if (VLAudio.ctx) return VLAudio.ctx;
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return null;
      var ctx = VLAudio.ctx = new Ctx();
      VLAudio.effectsBus = ctx.createGain();
      VLAudio.effectsBus.connect(ctx.destination);
      VLAudio.musicBus = ctx.createGain();
      VLAudio.musicBus.connect(ctx.destination);
      var page = VL.ensurePage();
      var note = function() { page.audio.state = ctx.state; };
      ctx.onstatechange = note;
      note();
      // Browsers that want a gesture start the sound at the first touch, click or key.
      var unlock = function() {
        if (ctx.state !== 'running') ctx.resume().then(note, note);
      };
      ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
        window.addEventListener(type, unlock, true);
      });
      return ctx;
    },
    // Calls `use(buffer)` once the file is decoded (at once when it already is), and `settled()`
    // (when given) once its decode has ended either way.
    withBuffer: function(path, use, settled) {
      var entry = VLAudio.buffers[path];
      if (!entry) {
        entry = VLAudio.buffers[path] = {buffer: null, waiting: [], settled: []};
        VLAudio.decode(path, entry);
      }
      if (entry.waiting === null) {
        if (use && entry.buffer) use(entry.buffer);
        if (settled) settled();
        return;
      }
      if (use) entry.waiting.push(use);
      if (settled) entry.settled.push(settled);
    },
    decode: function(path, entry) {
      var page = VL.ensurePage();
      var finish = function(buffer) {
        entry.buffer = buffer;
        var waiting = entry.waiting, settled = entry.settled;
        entry.waiting = entry.settled = null;
        if (buffer) waiting.forEach(function(f) { f(buffer); });
        settled.forEach(function(f) { f(); });
      };
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { page.audio.failed++; setTimeout(function() { finish(null); }, 0); return; }
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      var p = VLAudio.ctx.decodeAudioData(copy, function(buffer) {
        page.audio.decoded++;
        finish(buffer);
      }, function() {
        page.audio.failed++;
        console.log('audio: cannot decode "' + path + '"');
        finish(null);
      });
      if (p && p.catch) p.catch(function() {});
    },
    // Decodes every sound file under `folder`, one after another, so that a sound's first play
    // does not wait for its decode.
    warm: function(folder) {
      var files = [];
      var walk = function(dir) {
        var names;
        try { names = FS.readdir(dir); } catch (e) { return; }
        names.forEach(function(name) {
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name;
          if (FS.isDir(FS.stat(path).mode)) walk(path);
          else if (/\.(mp3|wav)$/i.test(name)) files.push(path);
        });
      };
      walk(folder);
      var next = function() {
        if (files.length && VLAudio.ctx) VLAudio.withBuffer(files.shift(), null, function() { setTimeout(next, 0); });
      };
      next();
    },
    // A sound on a bus that can pause (it remembers where it was) and resume.
    start: function(sound, offset) {
      var ctx = VLAudio.ctx;
      var src = ctx.createBufferSource();
      src.buffer = sound.buffer;
      src.loop = sound.loop;
      src.connect(sound.gain);
      var duration = sound.buffer.duration;
      offset = duration > 0 ? (sound.loop ? offset % duration : Math.min(offset, duration)) : 0;
      src.onended = function() {
        if (sound.src !== src) return;
        sound.src = null;
        if (!sound.paused) sound.finished = true;
        if (sound.finished && sound.id) delete VLAudio.effects[sound.id];
      };
      src.start(0, offset);
      if (sound.id) VL.ensurePage().audio.effectsStarted++;
      sound.src = src;
      sound.startedAt = ctx.currentTime - offset;
      sound.paused = false;
    },
    halt: function(sound) {
      if (!sound.src) return;
      var src = sound.src;
      sound.src = null;
      try { src.stop(); } catch (e) {}
      src.disconnect();
    },
    pause: function(sound) {
      if (sound.paused || sound.finished) return;
      sound.paused = true;
      if (sound.src) {
        sound.offset = VLAudio.ctx.currentTime - sound.startedAt;
        VLAudio.halt(sound);
      }
    },
    resume: function(sound) {
      if (!sound.paused || sound.finished) return;
      sound.paused = false;
      if (sound.buffer) VLAudio.start(sound, sound.offset || 0);
    },
    make: function(path, loop, volume, bus) {
      var sound = {path: path, loop: loop, buffer: null, src: null, paused: false, finished: false, offset: 0};
      sound.gain = VLAudio.ctx.createGain();
      sound.gain.gain.value = volume;
      sound.gain.connect(bus);
      VLAudio.withBuffer(path, function(buffer) {
        if (sound.finished) return;
        sound.buffer = buffer;
        if (!sound.paused) VLAudio.start(sound, 0);
      });
      return sound;
    },
    drop: function(sound) {
      sound.finished = true;
      VLAudio.halt(sound);
      sound.gain.disconnect();
    },
  },

  vl_audio_play__deps: ['$VLAudio', '$VL'],
  vl_audio_play: function(pathPtr, loop, volume) {
    var ctx = VLAudio.context();
    if (!ctx) return 0;
    var id = VLAudio.nextId++;
    // Before the first touch starts the sound, a short effect is dropped rather than kept to
    // play all at once with the others when the sound starts.
    if (ctx.state !== 'running' && !loop) return id;
    var sound = VLAudio.make(UTF8ToString(pathPtr), !!loop, volume, VLAudio.effectsBus);
    sound.id = id;
    VLAudio.effects[id] = sound;
    VL.ensurePage().audio.played++;
    return id;
  },
  vl_audio_stop_effects__deps: ['$VLAudio'],
  vl_audio_stop_effects: function() {
    for (var id in VLAudio.effects) VLAudio.drop(VLAudio.effects[id]);
    VLAudio.effects = {};
  },
  vl_audio_pause_effects__deps: ['$VLAudio'],
  vl_audio_pause_effects: function() {
    for (var id in VLAudio.effects) VLAudio.pause(VLAudio.effects[id]);
  },
  vl_audio_resume_effects__deps: ['$VLAudio'],
  vl_audio_resume_effects: function() {
    for (var id in VLAudio.effects) VLAudio.resume(VLAudio.effects[id]);
  },
  vl_audio_music__deps: ['$VLAudio', '$VL'],
  vl_audio_music: function(pathPtr, loop, volume) {
    if (!VLAudio.context()) return;
    if (VLAudio.music) VLAudio.drop(VLAudio.music);
    VLAudio.music = null;
    var path = UTF8ToString(pathPtr);
    if (!path) return;
    VLAudio.music = VLAudio.make(path, !!loop, volume, VLAudio.musicBus);
    VL.ensurePage().audio.music = path;
  },
  vl_audio_music_pause__deps: ['$VLAudio'],
  vl_audio_music_pause: function() { if (VLAudio.music) VLAudio.pause(VLAudio.music); },
  vl_audio_music_resume__deps: ['$VLAudio'],
  vl_audio_music_resume: function() { if (VLAudio.music) VLAudio.resume(VLAudio.music); },
  vl_audio_music_volume__deps: ['$VLAudio'],
  vl_audio_music_volume: function(volume) { if (VLAudio.music) VLAudio.music.gain.gain.value = volume; },
  vl_audio_unload__deps: ['$VLAudio', 'vl_audio_stop_effects'],
  vl_audio_unload: function() {
    _vl_audio_stop_effects();
    if (VLAudio.music) VLAudio.drop(VLAudio.music);
    VLAudio.music = null;
    VLAudio.buffers = {};
  },

  // --- progress in localStorage ---
  // Each file of the folder is one item, "vetlumo:" + its name, holding its bytes as a binary
  // string. The settings store writes "<file>.tmp" and renames it over "<file>": the rename is its
  // durable step, so the item is written inside the rename, and a rename that cannot be stored
  // fails (ENOSPC) and the store keeps the value in memory, as with a full disk. A file moved
  // aside (a damaged store) moves its item along.
  vl_storage_open: function(folderPtr) {
    var folder = UTF8ToString(folderPtr).replace(/\/+$/, '');
    var prefix = 'vetlumo:';
    var storage = null;
    try { storage = window.localStorage; } catch (e) {}
    try { FS.mkdir(folder); } catch (e) {}
    if (!storage) { console.log('storage: no localStorage; progress lasts until the page closes'); return; }
    var toBytes = function(text) {
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xFF;
      return bytes;
    };
    var toText = function(bytes) {
      var parts = [];
      for (var i = 0; i < bytes.length; i += 8192)
        parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)));
      return parts.join('');
    };
    for (var i = 0; i < storage.length; i++) {
      var key = storage.key(i);
      if (key.indexOf(prefix) !== 0) continue;
      var name = key.substring(prefix.length);
      if (!name || name.indexOf('/') >= 0) continue;
      FS.writeFile(folder + '/' + name, toBytes(storage.getItem(key)));
    }
    var inFolder = function(path) {
      var at = path.lastIndexOf('/');
      return at >= 0 && path.substring(0, at) === folder ? path.substring(at + 1) : null;
    };
    var rename = FS.rename;
    FS.rename = function(from, to) {
      rename(from, to);
      var name = inFolder(to);
      if (name === null) return;
      try {
        storage.setItem(prefix + name, toText(FS.readFile(to)));
      } catch (e) {
        console.log('storage: "' + name + '" not stored: ' + e);
        throw new FS.ErrnoError({{{ cDefine('ENOSPC') }}});
      }
      var old = inFolder(from);
      if (old !== null) storage.removeItem(prefix + old);
    };
  },

  // --- page: canvas, input, visibility ---
  vl_page_lockstep: function() { return /[?&]lockstep\b/.test(location.search) ? 1 : 0; },

  vl_page_install__deps: ['$VL', '$VLAudio'],
  vl_page_install: function() {
    var page = VL.ensurePage();
    var canvas = Module['canvas'] || document.getElementById('canvas');
    if (VLAudio.context()) VLAudio.warm('/assets');  // made now, so the first touch anywhere can start it
    // A lost WebGL context (the browser reclaimed the GPU) is asked back; once it is restored
    // the game rebuilds its textures and buffers, as after a lost context on the other hosts.
    canvas.addEventListener('webglcontextlost', function(e) { e.preventDefault(); page.contextLost = true; });
    canvas.addEventListener('webglcontextrestored', function() {
      page.contextLost = false;
      Module['_vl_context_restored']();
    });
    // The 640 x 960 design area fits the window, its backing store at the screen's density.
    var fit = function() {
      var w = window.innerWidth, h = window.innerHeight;
      var cssH = Math.min(h, w * 1.5), cssW = cssH / 1.5;
      canvas.style.width = cssW + 'px';
      canvas.style.height = cssH + 'px';
      var dpr = window.devicePixelRatio || 1;
      var pw = Math.max(1, Math.round(cssW * dpr)), ph = Math.max(1, Math.round(cssH * dpr));
      if (canvas.width !== pw || canvas.height !== ph) { canvas.width = pw; canvas.height = ph; }
      Module['_vl_resize'](pw, ph);
    };
    window.addEventListener('resize', fit);
    fit();

    var toPixels = function(clientX, clientY) {
      var r = canvas.getBoundingClientRect();
      return [(clientX - r.left) * canvas.width / (r.width || 1), (clientY - r.top) * canvas.height / (r.height || 1)];
    };
    // Fingers get the lowest free id; the mouse is finger 0 while its button is down.
    var fingers = {}, mouseDown = false;
    var freeId = function() {
      for (var id = 0; ; id++) {
        var taken = mouseDown && id === 0;
        for (var f in fingers) taken = taken || fingers[f] === id;
        if (!taken) return id;
      }
    };
    var onTouch = function(phase) {
      return function(e) {
        e.preventDefault();
        for (var i = 0; i < e.changedTouches.length; i++) {
          var t = e.changedTouches[i];
          var id = fingers[t.identifier];
          if (id === undefined) {
            if (phase !== 0) continue;
            id = fingers[t.identifier] = freeId();
          }
          var p = toPixels(t.clientX, t.clientY);
          send(phase, id, p);
          if (phase >= 2) delete fingers[t.identifier];
        }
      };
    };
    var note = function(what) {
      page.input.push(what);
      if (page.input.length > 32) page.input.shift();
    };
    var send = function(phase, id, p) {
      Module['_vl_touch'](phase, id, p[0], p[1]);
      note([phase, id]);
    };
    var opts = {passive: false};
    canvas.addEventListener('touchstart', onTouch(0), opts);
    canvas.addEventListener('touchmove', onTouch(1), opts);
    canvas.addEventListener('touchend', onTouch(2), opts);
    canvas.addEventListener('touchcancel', onTouch(3), opts);
    canvas.addEventListener('mousedown', function(e) {
      if (e.button !== 0 || mouseDown) return;
      mouseDown = true;
      send(0, 0, toPixels(e.clientX, e.clientY));
    });
    window.addEventListener('mousemove', function(e) {
      if (!mouseDown) return;
      send(1, 0, toPixels(e.clientX, e.clientY));
    });
    window.addEventListener('mouseup', function(e) {
      if (e.button !== 0 || !mouseDown) return;
      mouseDown = false;
      send(2, 0, toPixels(e.clientX, e.clientY));
    });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    // Escape and Backspace are the Back key; S shakes the device where there is no motion sensor.
    window.addEventListener('keydown', function(e) {
      if (e.repeat) return;
      if (e.key === 'Escape' || e.key === 'Backspace') {
        e.preventDefault();
        Module['_vl_back']();
        note('back');
      } else if (e.key === 's' || e.key === 'S') {
        Module['_vl_shake']();
        note('shake');
      }
    });
    // Device motion in g, with the sign the game reads (an upright portrait device: y about -1).
    // Browsers that ask the player first do so at the first touch.
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
      window.addEventListener('touchend', function() {
        DeviceMotionEvent.requestPermission().catch(function() {});
      }, {once: true});
    }
    window.addEventListener('devicemotion', function(e) {
      var a = e.accelerationIncludingGravity;
      if (!a || a.x === null) return;
      var g = 9.80665;
      Module['_vl_accel'](-a.x / g, -a.y / g, -a.z / g);
    });
    document.addEventListener('visibilitychange', function() {
      Module['_vl_visible'](document.hidden ? 0 : 1);
    });

    // What a test or a curious player reads.
    page.step = function(n) { Module['_vl_step'](n); };
    page.runFreely = function() { Module['_vl_run_freely'](); };
    page.trace = function(from) {
      var lines = [], n = Module['_vl_trace_count']();
      for (var i = from || 0; i < n; i++) lines.push(UTF8ToString(Module['_vl_trace_line'](i)));
      return lines;
    };
    page.shot = function(file) {
      if (!ccall('vl_shot', 'number', ['string'], [file])) return null;
      var bytes = FS.readFile(file), text = '';
      for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
      return btoa(text);
    };
    page.ready = true;
  },

  vl_page_scene__deps: ['$VL'],
  vl_page_scene: function(namePtr) {
    var page = VL.ensurePage();
    var name = UTF8ToString(namePtr);
    page.scenes.push({name: name, at: performance.now()});
    if (name === 'MenuScene' && page.menuAt === undefined) {
      page.menuAt = performance.now();
      console.log('vetlumo: the menu after ' + Math.round(page.menuAt) + ' ms');
    }
  },

  vl_page_frame_time__deps: ['$VL'],
  vl_page_frame_time: function(ms) {
    var times = VL.ensurePage().frameTimes;
    times.push(ms);
    if (times.length > 600) times.shift();
  },

  // --- host calls ---
  vl_console: function(linePtr) { console.log(UTF8ToString(linePtr)); },

  vl_download_png: function(pathPtr, namePtr) {
    var path = UTF8ToString(pathPtr), name = UTF8ToString(namePtr);
    var bytes;
    try { bytes = FS.readFile(path); } catch (e) { console.log('host: no photo at ' + path); return; }
    var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
    console.log('host: photo offered as ' + name);
  },

  vl_open_tab: function(urlPtr) {
    var url = UTF8ToString(urlPtr);
    if (!window.open(url, '_blank', 'noopener')) console.log('host: the browser kept ' + url + ' from opening');
  },
});
