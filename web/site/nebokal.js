// The browser page of Nebokal: builds the launcher, the converters and the dialogs from the
// desktop program's texts (texts.json), hands each entry to the conversion core (core.js, compiled
// from the desktop program's C++) and shows what the core gives back. Nothing here converts or
// formats a number: every result, message and digit on the page is the core's own text.
// SPDX-License-Identifier: MIT
'use strict';

(() => {
  // How long a live region stays empty before it gets its new line, so that the same line twice
  // in a row is spoken twice.
  const ANNOUNCE_DELAY_MS = 50;

  // The desktop program's texts: inlined in the single-file page, beside the page otherwise.
  async function loadTexts() {
    const inline = document.getElementById('nebokal-texts');
    if (inline) {
      return JSON.parse(inline.textContent);
    }
    const response = await fetch('texts.json');
    if (!response.ok) {
      throw new Error(`texts.json: HTTP ${response.status}`);
    }
    return response.json();
  }

  // The conversion core. calculate() gives {kind, texts, message}: kind "ok", "message" (the entry
  // was refused; texts are what the results read after the message) or "error" (the arithmetic
  // failed; texts are empty and the results keep what they show).
  async function loadCore() {
    // eslint-disable-next-line no-undef
    const module = await NebokalCore();
    return {
      calculate(conversion, entry, unit, separator) {
        const reply = module.ccall('nebokal_calculate', 'string',
          ['string', 'string', 'number', 'number'], [conversion, entry, unit, separator]);
        const lines = reply.split('\n');
        if (lines.length < 6) {
          throw new Error(`the core's reply has ${lines.length} lines, not 6`);
        }
        return { kind: lines[0], texts: lines.slice(1, 5), message: lines.slice(5).join('\n') };
      },
    };
  }

  // The browser language's decimal separator as the core takes it: a Latin-1 character code.
  function decimalSeparator() {
    let separator = '.';
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
        .find((p) => p.type === 'decimal');
      if (part) {
        separator = part.value;
      }
    } catch (error) {
      console.warn('Nebokal: no number format for the browser language', error);
    }
    const code = separator.length === 1 ? separator.charCodeAt(0) : 0;
    return code > 0 && code <= 0xff ? code : '.'.charCodeAt(0);
  }

  function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) {
      made.className = className;
    }
    if (text !== undefined) {
      made.textContent = text;
    }
    return made;
  }

  function visuallyHidden(text) {
    return element('span', 'visually-hidden', text);
  }

  // A line shown as its text and, where its name differs (an abbreviation the desktop program
  // names in full), read by its name.
  function fillLine(target, line) {
    target.replaceChildren();
    if (line.name && line.name.trim() !== line.text.trim()) {
      const shown = element('span', '', line.text);
      shown.setAttribute('aria-hidden', 'true');
      target.append(shown, visuallyHidden(line.name));
    } else {
      target.textContent = line.text;
    }
  }

  // Lines joined by carriage returns, each shown as a line of its own.
  function fillLines(target, text) {
    target.replaceChildren();
    for (const line of text.split('\r')) {
      if (line === '') {
        const blank = element('p', 'line blank');
        blank.setAttribute('aria-hidden', 'true');
        target.append(blank);
      } else {
        target.append(element('p', 'line', line));
      }
    }
  }

  // Sets a live region's line: emptied first, the line a moment later. Orca says a line only when
  // its text differs from the one it said before, whatever came between, so every other line ends
  // in a no-break space, which is not spoken: the same result twice is said twice.
  function announce(live, text) {
    const token = (live.nebokalToken || 0) + 1;
    live.nebokalToken = token;
    live.textContent = '';
    setTimeout(() => {
      if (live.nebokalToken === token) {
        live.textContent = token % 2 === 0 ? `${text}\u00a0` : text;
      }
    }, ANNOUNCE_DELAY_MS);
  }

  function openDialog(dialog, afterClose) {
    dialog.addEventListener('close', afterClose, { once: true });
    dialog.showModal();
  }

  function setUpDialogs(texts) {
    for (const dialog of document.querySelectorAll('dialog')) {
      const ok = dialog.querySelector('.dialog-ok');
      ok.textContent = dialog.id === 'about-dialog' ? texts.about.ok : texts.ok;
      ok.autofocus = true;
      ok.addEventListener('click', () => dialog.close());
    }
    document.getElementById('message-dialog').setAttribute('aria-label', texts.name);
    document.getElementById('about-title').textContent = texts.about.title;
    const aboutLines = document.getElementById('about-lines');
    for (const line of texts.about.lines) {
      const paragraph = element('p', 'line');
      fillLine(paragraph, line);
      aboutLines.append(paragraph);
    }
  }

  // The message box, named by the program as the desktop's is: the message, said as an alert
  // (a live region) once the box is open, and OK; `afterClose` runs once it is closed, by OK or
  // Esc. The rest of the page is inert meanwhile, so the converter's own live region would not be
  // heard.
  function showMessage(message, afterClose) {
    document.getElementById('message-text').textContent = message;
    openDialog(document.getElementById('message-dialog'), afterClose);
  }

  function showExplanation(unit, button) {
    const dialog = document.getElementById('explanation-dialog');
    dialog.setAttribute('aria-label', unit.explanationName);
    fillLines(document.getElementById('explanation-lines'), unit.explanation);
    openDialog(dialog, () => button.focus());
  }

  // One converter's view, built from its row of texts.json; calls the core on each calculation.
  function buildConverter(row, core) {
    const id = (part) => `${row.name}-${part}`;
    const view = document.getElementById('converter-template').content.firstElementChild
      .cloneNode(true);
    view.id = row.name;
    view.setAttribute('aria-labelledby', id('title'));
    const title = view.querySelector('.converter-title');
    title.id = id('title');
    title.textContent = row.title;

    const form = view.querySelector('form');
    const prompt = view.querySelector('.prompt');
    const entry = view.querySelector('.entry');
    const description = view.querySelector('.entry-description');
    entry.id = id('entry');
    prompt.htmlFor = entry.id;
    prompt.textContent = row.prompt;
    entry.defaultValue = row.entry.text;
    description.id = id('entry-description');
    description.textContent = row.entry.description;
    entry.setAttribute('aria-describedby', description.id);

    // The units' radio buttons, and beside each, in a column of their own after them (so that Tab
    // goes from the units to the "?" buttons, as in the desktop program), its "?" button.
    const unitsCaption = view.querySelector('.units-caption');
    unitsCaption.id = id('units-caption');
    unitsCaption.textContent = row.unitsCaption;
    const unitItems = view.querySelector('.unit-items');
    unitItems.setAttribute('aria-labelledby', unitsCaption.id);
    const explanations = view.querySelector('.unit-explanations');
    const unitTemplate = document.getElementById('unit-template').content.firstElementChild;
    const explainTemplate = document.getElementById('explanation-template').content
      .firstElementChild;
    row.units.forEach((unit, index) => {
      const label = unitTemplate.cloneNode(true);
      const radio = label.querySelector('.unit-radio');
      radio.name = id('unit');
      radio.value = String(index);
      radio.id = id(`unit-${index}`);
      radio.defaultChecked = index === 0;
      label.querySelector('.unit-item').textContent = unit.item;
      unitItems.append(label);
      const explain = explainTemplate.cloneNode(true);
      explain.setAttribute('aria-label', unit.explanationName);
      explain.addEventListener('click', () => showExplanation(unit, explain));
      explanations.append(explain);
    });

    const resultsCaption = view.querySelector('.results-caption');
    resultsCaption.id = id('results-caption');
    resultsCaption.textContent = row.resultsCaption;
    view.querySelector('.results').setAttribute('aria-labelledby', resultsCaption.id);
    const resultList = view.querySelector('.results-list');
    const resultTemplate = document.getElementById('result-template').content.firstElementChild;
    const valueOfUnit = new Map();
    for (const unitIndex of row.resultsReadingOrder) {
      const result = resultTemplate.cloneNode(true);
      const caption = result.querySelector('.result-caption');
      const value = result.querySelector('.result-value');
      caption.id = id(`result-caption-${unitIndex}`);
      caption.textContent = row.units[unitIndex].result;
      // Where the desktop window has the caption after its value, the page shows it there too.
      result.classList.toggle('caption-after', row.units[unitIndex].resultCaptionAfter);
      value.id = id(`result-${unitIndex}`);
      value.textContent = '0';
      valueOfUnit.set(unitIndex, value);
      resultList.append(result);
    }

    view.querySelector('.calculate').textContent = row.calculate;
    const close = view.querySelector('.close');
    close.textContent = row.close;
    const live = view.querySelector('.live');
    live.id = id('live');

    // The core's i-th text belongs to the unit row.results[i].
    const showResults = (resultTexts) => {
      resultTexts.forEach((text, i) => {
        valueOfUnit.get(row.results[i]).textContent = text;
      });
    };
    // The results as the screen shows them, in reading order, each as its line reads (caption
    // and value, or value and caption), joined by ", ", as the desktop program says them.
    const spokenResults = () => row.resultsReadingOrder
      .map((unitIndex) => {
        const caption = row.units[unitIndex].result;
        const value = valueOfUnit.get(unitIndex).textContent;
        return row.units[unitIndex].resultCaptionAfter ? `${value} ${caption}` : `${caption} ${value}`;
      })
      .join(', ');

    form.addEventListener('submit', (event) => {
      event.preventDefault();
      const unit = Number(form.querySelector('.unit-radio:checked').value);
      const outcome = core.calculate(row.conversion, entry.value, unit, decimalSeparator());
      switch (outcome.kind) {
        case 'ok':
          showResults(outcome.texts);
          announce(live, spokenResults());
          break;
        case 'message':
          showMessage(outcome.message, () => {
            showResults(outcome.texts);
            entry.focus();
          });
          break;
        case 'error':
          showMessage(outcome.message, () => entry.focus());
          break;
        default:
          throw new Error(`the core's reply is of an unknown kind "${outcome.kind}"`);
      }
    });
    // Enter on a unit calculates too, as in the entry.
    unitItems.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && event.target.classList.contains('unit-radio')) {
        event.preventDefault();
        form.requestSubmit();
      }
    });

    return { row, view, entry, close };
  }

  function buildLauncher(texts, openConverter) {
    const launcher = document.getElementById('launcher');
    const [first, ...others] = texts.launcher.lines;
    fillLine(launcher.querySelector('.launcher-name'), first);
    const lines = launcher.querySelector('.launcher-lines');
    for (const line of others) {
      const paragraph = element('p', 'launcher-line');
      fillLine(paragraph, line);
      lines.append(paragraph);
    }
    const buttons = launcher.querySelector('.launcher-buttons');
    const addButton = (text, description, name, onClick) => {
      const item = element('li');
      const button = element('button', 'launcher-button', text);
      button.type = 'button';
      const said = element('span', '', description);
      said.id = `launcher-${name}-description`;
      said.hidden = true;
      button.setAttribute('aria-describedby', said.id);
      button.addEventListener('click', onClick);
      item.append(button, said);
      buttons.append(item);
      return button;
    };
    const openers = new Map();
    for (const row of texts.converters) {
      openers.set(row.name, addButton(row.launcherButton, row.launcherDescription, row.name,
        () => openConverter(row.name)));
    }
    const aboutButton = addButton(texts.launcher.about.text, texts.launcher.about.description,
      'about', () => openDialog(document.getElementById('about-dialog'), () => aboutButton.focus()));
    return { launcher, openers };
  }

  async function start() {
    const [texts, core] = await Promise.all([loadTexts(), loadCore()]);
    document.querySelector('meta[name="description"]')
      .setAttribute('content', texts.launcher.lines.map((line) => line.name).join(', '));
    setUpDialogs(texts);

    const app = document.getElementById('app');
    const converters = new Map();
    // The converter last shown: its launcher button gets the focus back.
    let lastConverter = null;

    const showView = (name, focus) => {
      const converter = converters.get(name);
      launcherView.launcher.hidden = converter !== undefined;
      for (const other of converters.values()) {
        other.view.hidden = other !== converter;
      }
      if (converter) {
        lastConverter = name;
        document.title = converter.row.title;
        if (focus) {
          converter.entry.focus();
          converter.entry.select();
        }
      } else {
        document.title = texts.name;
        if (focus) {
          const opener = launcherView.openers.get(lastConverter);
          if (opener) {
            opener.focus();
          }
        }
      }
    };
    const viewInAddress = () => decodeURIComponent(location.hash.slice(1));

    const openConverter = (name) => {
      history.pushState({ nebokalFromLauncher: true }, '', `#${name}`);
      showView(name, true);
    };
    const closeConverter = () => {
      if (history.state && history.state.nebokalFromLauncher) {
        history.back();
      } else {
        history.replaceState(null, '', location.pathname + location.search);
        showView('', true);
      }
    };

    const launcherView = buildLauncher(texts, openConverter);
    for (const row of texts.converters) {
      const converter = buildConverter(row, core);
      converter.close.addEventListener('click', closeConverter);
      converters.set(row.name, converter);
      app.append(converter.view);
    }
    window.addEventListener('popstate', () => showView(viewInAddress(), true));
    showView(viewInAddress(), false);
    document.documentElement.classList.add('ready');
  }

  if ((location.protocol === 'http:' || location.protocol === 'https:') &&
      'serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => {
        console.warn('Nebokal: the page will not work offline', error);
      });
    });
  }

  start().catch((error) => {
    console.error('Nebokal could not start', error);
  });
})();
