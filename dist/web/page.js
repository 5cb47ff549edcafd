// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program in the page: says in Russian what it is doing and what went wrong, keeps
// the page's files for use without a network (sw.js), scales the windows down where the screen
// is smaller than they are, and adapts what Qt puts in the page to touch screens, keyboards and
// screen readers.
"use strict";

(() => {
  const screen = document.getElementById("screen");
  const status = document.getElementById("status");
  const statusText = document.getElementById("status-text");
  const progress = document.getElementById("progress");
  const restart = document.getElementById("restart");
  const wasmBytes = Number(document.currentScript.dataset.wasmBytes) || 0;

  // The largest window, frame included (Qt's web frame: a 4-pixel border, a 26-pixel title bar,
  // which do not scale): the main window is the widest (a 728-pixel client area), the listing
  // the tallest (463 pixels).
  const FRAME = { width: 8, height: 30 };
  const LARGEST = { width: 728, height: 463 };

  // Whether the program is still on its way: what the download says after the end or a
  // failure has been said (a late end of the stream) says nothing.
  let loading = true;

  function say(text, { failed = false, offerRestart = false } = {}) {
    loading = false;
    status.hidden = false;
    statusText.textContent = text;
    statusText.setAttribute("role", failed ? "alert" : "status");
    progress.hidden = true;
    restart.hidden = !offerRestart;
    if (offerRestart) restart.focus();
  }

  restart.addEventListener("click", () => location.reload());

  if (location.protocol === "file:") {
    say("Программу нельзя запустить из файла на диске: браузер не даёт ей загрузиться. " +
        "Откройте страницу через веб-сервер, например: python3 -m http.server --directory " +
        "<папка страницы>, затем адрес http://127.0.0.1:8000/ в браузере.", { failed: true });
    return;
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.compile !== "function") {
    say("Этот браузер не поддерживает WebAssembly, без которого программа не работает. " +
        "Откройте страницу в современном браузере (Chromium, Firefox, Safari или Edge) или " +
        "установите программу на компьютер.", { failed: true });
    return;
  }

  // The page's files, kept for use without a network. Where the browser does not allow it
  // (a private window, a policy), the program still runs; the footer says what is missing.
  function offlineNote(text) {
    document.getElementById("offline-note").textContent = text;
  }
  // Registered once the program has started: its files are then in the browser's cache, and
  // the worker's own fetching does not compete with the program's download.
  function keepForOffline() {
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("sw.js").catch(() => offlineNote(
        "Браузер не разрешил сохранить программу: без сети она не откроется."));
    } else {
      offlineNote("Этот браузер не сохраняет программу: без сети она не откроется.");
    }
  }

  // Uniformly smaller where the largest window does not fit, never larger: Qt draws at the
  // smaller size, at the device's own pixel ratio, so text stays sharp.
  function scaleFactor() {
    // A few pixels to spare for Qt's rounding of the scaled sizes and places.
    const width = screen.clientWidth - FRAME.width - 4;
    const height = screen.clientHeight - FRAME.height - 4;
    return Math.min(1, width / LARGEST.width, height / LARGEST.height);
  }

  // The program, compiled as it downloads, with the progress shown; a partial download is told
  // apart from a whole one by its size.
  async function download() {
    const response = await fetch("array-exercise.wasm");
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    let received = 0;
    progress.hidden = false;
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.length;
        if (wasmBytes > 0 && loading) {
          const part = Math.min(1, received / wasmBytes);
          progress.value = part;
          statusText.textContent = `Загрузка программы: ${Math.floor(100 * part)} %`;
        }
        controller.enqueue(chunk);
      },
      flush(controller) {
        if (wasmBytes > 0 && received !== wasmBytes) controller.error(new Error("incomplete"));
        else if (loading) statusText.textContent = "Запуск программы…";
      },
    }));
    return WebAssembly.compileStreaming(
      new Response(counted, { headers: { "Content-Type": "application/wasm" } }));
  }

  // The program's module: what the program gives the page (arrayExerciseAccessibleName).
  const program = {};

  // Qt's windows are in a shadow tree of its own, made when the program starts.
  const SCREEN_READER_TEXT = "Включить поддержку программ чтения с экрана";
  const TITLE_BAR_IMAGES = { close: "Закрыть", restore: "Восстановить", maximize: "Развернуть" };

  function adaptQtElements(qt) {
    // Before each window Qt puts a button, out of sight, that a screen reader user presses to
    // reach the window's controls; its text is English.
    for (const button of qt.querySelectorAll("button.hidden-visually-read-by-screen-reader")) {
      if (button.textContent !== SCREEN_READER_TEXT) button.textContent = SCREEN_READER_TEXT;
    }
    // The title bars' pictures say what their button does.
    for (const image of qt.querySelectorAll(".title-bar img:not([alt])")) {
      const button = image.closest("[class*=action-button]");
      const kind = Object.keys(TITLE_BAR_IMAGES).find(k => button?.className.includes(k));
      image.alt = kind ? TITLE_BAR_IMAGES[kind] : "";
    }
    // The accessibility elements of the labels carry their text as their value; those of the
    // text boxes have no name in the page: the program tells it.
    for (const field of qt.querySelectorAll("textarea, input[type=text]")) {
      const name = field.tagName === "TEXTAREA" ? field.value.trim()
        : program.arrayExerciseAccessibleName?.(field.id);
      if (name && field.getAttribute("aria-label") !== name) field.setAttribute("aria-label", name);
    }
    // Qt makes a menu bar's items siblings of its element, each naming the bar in aria-owns
    // (the wrong way round): the bar owns its items.
    for (const bar of qt.querySelectorAll("[role=menubar][id]")) {
      const items = [...qt.querySelectorAll("[role=menuitem][id]")]
        .filter(item => item.id.startsWith(bar.id + ".")).map(item => item.id).join(" ");
      if (items && bar.getAttribute("aria-owns") !== items) bar.setAttribute("aria-owns", items);
    }
    for (const item of qt.querySelectorAll("[role=menuitem][aria-owns]")) {
      item.removeAttribute("aria-owns");
    }
  }

  // Qt's text field for the keyboard, which Qt focuses whenever a control takes the keyboard:
  // the program has no text to type, so it is read-only and asks for no on-screen keyboard (a
  // tap never brings one up on a tablet). Qt puts it at the end of the page; it goes where the
  // program is, so that Tab from the page's last link leaves the page, not enters the program.
  function adaptKeyboardField() {
    for (const input of document.querySelectorAll("body > input")) {
      input.inputMode = "none";
      input.readOnly = true;
      input.setAttribute("aria-label", "Клавиатура программы");
      screen.appendChild(input);
    }
  }

  // What Qt adds to the page, adapted as it comes: its text field for the keyboard (at the
  // end of the page) and its windows' shadow tree.
  function watchQtElements() {
    let qt = null;
    const adapt = () => {
      adaptKeyboardField();
      if (!qt) {
        qt = document.getElementById("qt-shadow-container")?.shadowRoot ?? null;
        if (!qt) return;
        // The title bars in the page's font (Qt asks for one that only macOS has).
        const style = document.createElement("link");
        style.rel = "stylesheet";
        style.href = "qt-windows.css";
        qt.appendChild(style);
        new MutationObserver(() => adaptQtElements(qt)).observe(qt, {
          childList: true, subtree: true, attributes: true,
          attributeFilter: ["value", "name", "aria-owns"] });
      }
      adaptQtElements(qt);
    };
    new MutationObserver(adapt).observe(document.body, { childList: true, subtree: true });
    adapt();
  }

  // Tab and Shift+Tab at the ends of a window's controls leave the program for the page
  // (the program says so, Page_wasm.cpp): forward to the footer's links; back to what stands
  // before the program, Qt's screen-reader button, or the links once Qt has taken it away.
  function leaveProgram(event) {
    if (event.detail?.forward) {
      document.querySelector("footer a")?.focus();
    } else {
      const qt = document.getElementById("qt-shadow-container")?.shadowRoot;
      const buttons = qt ? [...qt.querySelectorAll(
        "button.hidden-visually-read-by-screen-reader")] : [];
      (buttons.pop() ?? document.querySelector("footer a"))?.focus();
    }
  }
  document.addEventListener("array-exercise-leave", leaveProgram);

  (async () => {
    try {
      watchQtElements();
      const scale = scaleFactor();
      await qtLoad(Object.assign(program, {
        qt: {
          containerElements: [screen],
          entryFunction: window.array_exercise_entry,
          module: download(),
          environment: scale < 1 ? { QT_SCALE_FACTOR: String(scale) } : {},
          onLoaded: () => {
            if (loading) status.hidden = true;
            keepForOffline();
          },
          onExit: () => {
            screen.replaceChildren();
            say("Программа завершена. Чтобы начать снова, нажмите кнопку.",
                { offerRestart: true });
          },
        },
      }));
    } catch (error) {
      console.error(error);
      say("Программа не загрузилась: " +
          (String(error).includes("incomplete") || error instanceof TypeError
            ? "загрузка прервалась. Проверьте подключение к сети и попробуйте снова."
            : `${error}. Обновите страницу; если не поможет, откройте её в другом браузере.`),
          { failed: true, offerRestart: true });
    }
  })();
})();
