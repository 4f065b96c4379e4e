// The playground: reads the text box as it changes, in the loanword reading
// with the source of each word, or in the classic reading with every stage,
// the rule trace and the skipped characters. Text from the box or the
// address only ever reaches the page as text (textContent), never as markup.
//
// A classic script rather than a module, so that it runs when the page is
// opened as a file too, where a browser loads no module: it then says how
// to serve the page instead.
'use strict';

(() => {
// The trace shows this many steps at most against the text, and its tables
// this many rows, so that a long text still converts as fast as one types;
// the stages are always whole.
const MAX_TRACE_STEPS = 600;
const MAX_TABLE_ROWS = 200;

const $ = (id) => document.getElementById(id);
const box = $('text');
const outputs = ['katakana', 'romaji', 'phonemes', 'syllables'];
const classicSwitch = $('classic');

function element(tag, text, className) {
  const node = document.createElement(tag);
  if (text !== undefined) node.textContent = text;
  if (className) node.className = className;
  return node;
}

const hex = (byte) => byte.toString(16).toUpperCase().padStart(2, '0');
const listName = (list) => (list === 0 ? 'other' : String.fromCharCode(64 + list));
const ruleText = (rule) => `${rule.left}[${rule.match}]${rule.right} → ${rule.output === '' ? '(nothing)' : rule.output}`;
const ruleName = (rule) => `rule ${rule.place + 1} of list ${listName(rule.list)}`;
// Spaces made visible, so that a step that takes or writes one shows it.
const shown = (text) => text.replace(/ /g, '␣');

// The rule steps grouped as the text shows them: the steps of a character
// whose bytes are all skipped make one group.
function groups(steps, text) {
  const out = [];
  for (const step of steps) {
    if (step.begin === step.end) continue; // the word boundary after the text
    const last = out[out.length - 1];
    if (last && !step.rule && !last.rule && last.begin === step.begin) {
      last.bytes.push(step);
    } else {
      out.push({ begin: step.begin, end: step.end, rule: step.rule, bytes: [step] });
    }
  }
  return out.map((group) => ({ ...group, letters: text.slice(group.begin, group.end) }));
}

function renderTraceText(text, trace, skipped) {
  const target = $('trace-text');
  const fragment = document.createDocumentFragment();
  let at = 0;
  let index = 0;
  const shownGroups = groups(trace.rules.slice(0, MAX_TRACE_STEPS), text);
  for (const group of shownGroups) {
    if (group.begin > at) fragment.append(text.slice(at, group.begin));
    const span = element('span', group.letters);
    span.setAttribute('role', 'listitem');
    // One stop for Tab; the arrow keys move from step to step.
    span.tabIndex = group === shownGroups[0] ? 0 : -1;
    if (group.rule) {
      span.className = `step step-${index++ % 2}`;
      const label = `${shown(group.letters)}: ${ruleName(group.rule)}, ${ruleText(group.rule)}`;
      span.dataset.rule = `${ruleText(group.rule)}  (${ruleName(group.rule)})`;
      span.setAttribute('aria-label', label);
    } else {
      span.className = 'step skipped';
      const bytes = skipped.filter((s) => s.offset === group.begin).map((s) => `0x${hex(s.byte)}`);
      const label = `"${group.letters}" skipped: no rule converts byte${bytes.length > 1 ? 's' : ''} ${bytes.join(' ')}`;
      span.dataset.rule = label;
      span.setAttribute('aria-label', label);
    }
    fragment.append(span);
    at = group.end;
  }
  if (at < text.length) {
    const rest = element('span', text.slice(at), 'untraced');
    rest.setAttribute('role', 'listitem');
    rest.setAttribute('aria-label', `${text.length - at} more characters, not traced here`);
    fragment.append(rest);
  }
  target.replaceChildren(fragment);

  // The skipped characters, each with its bytes.
  const note = $('skipped');
  const characters = [];
  for (const s of skipped) {
    const last = characters[characters.length - 1];
    if (last && last.offset === s.offset) last.bytes.push(s.byte);
    else characters.push({ offset: s.offset, text: String.fromCodePoint(text.codePointAt(s.offset)), bytes: [s.byte] });
  }
  note.textContent = characters.length === 0 ? '' : `Skipped, since no rule converts them: ${characters
    .map((c) => `"${c.text}" (${c.bytes.map((byte) => `0x${hex(byte)}`).join(' ')})`).join(', ')}.`;
}

// The arrow keys, Home and End move the focus along the steps of the trace.
function moveAlongTrace(event) {
  const steps = [...$('trace-text').querySelectorAll('.step')];
  const at = steps.indexOf(document.activeElement);
  if (at < 0) return;
  const to = { ArrowRight: at + 1, ArrowDown: at + 1, ArrowLeft: at - 1, ArrowUp: at - 1, Home: 0,
               End: steps.length - 1 }[event.key];
  if (to === undefined || to < 0 || to >= steps.length) return;
  event.preventDefault();
  steps[at].tabIndex = -1;
  steps[to].tabIndex = 0;
  steps[to].focus();
}

function renderRuleTable(text, trace, skipped) {
  const body = $('rule-table').tBodies[0];
  const fragment = document.createDocumentFragment();
  let skippedAt = 0; // the skipped bytes are the steps without a rule, in order
  trace.rules.slice(0, MAX_TABLE_ROWS).forEach((step, i) => {
    const row = element('tr', undefined, step.rule ? '' : 'skipped-row');
    const letters = step.begin === step.end ? '(end)' : shown(text.slice(step.begin, step.end));
    row.append(element('td', String(i + 1)), element('td', letters, 'code'));
    if (step.rule) {
      const rule = step.rule;
      row.append(element('td', `${rule.left}[${rule.match}]${rule.right}`, 'code'),
                 element('td', `${listName(rule.list)} ${rule.place + 1}`),
                 element('td', shown(rule.output), 'code'));
    } else {
      const byte = skipped[skippedAt++]?.byte ?? 0;
      row.append(element('td', `no rule: byte 0x${hex(byte)} skipped`), element('td', '–'), element('td', ''));
    }
    fragment.append(row);
  });
  body.replaceChildren(fragment);
  $('rule-more').textContent = trace.rules.length > MAX_TABLE_ROWS
    ? `The first ${MAX_TABLE_ROWS} of ${trace.rules.length} steps are shown.` : '';
}

function renderSyllableTable(trace) {
  const body = $('syllable-table').tBodies[0];
  const fragment = document.createDocumentFragment();
  trace.rows.slice(0, MAX_TABLE_ROWS).forEach((step, i) => {
    const row = element('tr');
    row.append(element('td', String(i + 1)), element('td', shown(step.phonemes), 'code'),
               element('td', shown(step.syllable), 'code'),
               element('td', step.row === null ? 'none' : String(step.row + 1)));
    fragment.append(row);
  });
  body.replaceChildren(fragment);
  $('syllable-more').textContent = trace.rows.length > MAX_TABLE_ROWS
    ? `The first ${MAX_TABLE_ROWS} of ${trace.rows.length} steps are shown.` : '';
}

let romify;

// How people call the sources of a token's reading.
const SOURCES = {
  lexicon: 'your lexicon', loanword: 'loanword table', phrase: 'phrase table', unidic: 'UniDic',
  dictionary: 'dictionary',
  base: 'dictionary, base form', compound: 'two words', acronym: 'letter names', number: 'number words',
  model: 'pronunciation model', rules: 'spelling rules', text: 'as written',
};

function renderTokenTable(text, reading) {
  const body = $('token-table').tBodies[0];
  const fragment = document.createDocumentFragment();
  // White space is left out: it is read as the separator.
  const tokens = reading.tokens.filter((token) => token.kind !== 'space');
  tokens.slice(0, MAX_TABLE_ROWS).forEach((token, i) => {
    const row = element('tr');
    const kana = element('td', token.katakana, 'kana-cell');
    kana.lang = 'ja';
    row.append(element('td', String(i + 1)), element('td', text.slice(token.begin, token.end)),
               element('td', SOURCES[token.source]), element('td', token.phonemes, 'code'), kana);
    fragment.append(row);
  });
  body.replaceChildren(fragment);
  $('token-more').textContent = tokens.length > MAX_TABLE_ROWS
    ? `The first ${MAX_TABLE_ROWS} of ${tokens.length} tokens are shown.` : '';
}

// What one keystroke waits for: the results of the reading shown, and what
// the trace needs kept for when the typing pauses.
function showStages() {
  const text = box.value;
  if (classicSwitch.checked) {
    const conversion = romify.classic.convert(text);
    for (const name of outputs) $(name).textContent = conversion[name];
    return { text, skipped: conversion.skipped };
  }
  const reading = romify.trace(text, { romaji: true });
  $('reading-katakana').textContent = reading.katakana;
  $('reading-romaji').textContent = reading.romaji;
  return { text, reading };
}

// The rest: the table of tokens, or the rule trace, of what showStages()
// read.
function showTrace({ text, skipped, reading }) {
  if (reading) {
    renderTokenTable(text, reading);
    return;
  }
  const { trace } = romify.classic.trace(text);
  renderTraceText(text, trace, skipped);
  renderRuleTable(text, trace, skipped);
  renderSyllableTable(trace);
}

function update() {
  showTrace(showStages());
}

function showReading() {
  $('loanword-view').hidden = classicSwitch.checked;
  $('classic-view').hidden = !classicSwitch.checked;
}

// The text and the reading from the address: from its fragment, or from its
// query as older links give them.
function fromAddress() {
  const fragment = new URLSearchParams(window.location.hash.slice(1));
  const query = new URLSearchParams(window.location.search);
  const given = fragment.has('text') ? fragment : query;
  return { text: given.get('text') ?? 'computer', classic: given.get('reading') === 'classic' };
}

// The text and the reading kept in the address's fragment, which no request
// sends to a server, so that a text of any length makes a link.
function keepInAddress() {
  const url = new URL(window.location.href);
  url.searchParams.delete('text');
  url.searchParams.delete('reading');
  const fragment = new URLSearchParams();
  if (box.value !== '') fragment.set('text', box.value);
  if (classicSwitch.checked) fragment.set('reading', 'classic');
  url.hash = fragment.toString();
  window.history.replaceState(null, '', url);
}

// Says on the button itself what a copy did, for a moment, and to a screen
// reader.
function tell(button, label, message) {
  button.textContent = label;
  button.setAttribute('aria-label', message);
  $('announce').textContent = message;
  clearTimeout(button.timer);
  button.timer = setTimeout(() => {
    button.textContent = 'Copy';
    button.setAttribute('aria-label', `Copy the ${button.dataset.name}`);
  }, 2000);
}

async function copy(button) {
  const target = $(button.dataset.copy);
  try {
    await navigator.clipboard.writeText(target.textContent);
    tell(button, 'Copied', `Copied the ${button.dataset.name}`);
  } catch {
    // No clipboard here (a page served without TLS off this machine): the
    // text is selected instead, for the reader's own copy key.
    window.getSelection().selectAllChildren(target);
    tell(button, 'Press Ctrl+C', `The ${button.dataset.name} is selected: press Ctrl+C (⌘C) to copy it`);
  }
  button.focus();
}

async function start() {
  if (window.location.protocol === 'file:') {
    $('serve-note').hidden = false;
    document.querySelector('main').hidden = true;
    return;
  }
  const given = fromAddress();
  box.value = given.text;
  classicSwitch.checked = given.classic;
  showReading();
  $('status').textContent = 'Loading…';
  try {
    const { default: loadRomify } = await import('./romify.js');
    // The pronouncing dictionary comes after the page has shown.
    romify = await loadRomify({ dictionary: false });
  } catch (error) {
    $('status').textContent = `The converter did not load: ${error.message}`;
    return;
  }
  $('status').textContent = '';
  keepInAddress();
  // As one types, the results are shown by the next frame and the rest, the
  // larger part to lay out, once the typing pauses for a moment.
  let frame = 0;
  let traceTimer = 0;
  box.addEventListener('input', () => {
    keepInAddress();
    clearTimeout(traceTimer);
    if (frame !== 0) return;
    frame = requestAnimationFrame(() => {
      frame = 0;
      const read = showStages();
      traceTimer = setTimeout(() => showTrace(read), 60);
    });
  });
  classicSwitch.addEventListener('change', () => {
    showReading();
    keepInAddress();
    update();
  });
  // A fragment edited in the address bar, or a link to this page followed.
  window.addEventListener('hashchange', () => {
    const now = fromAddress();
    if (now.text === box.value && now.classic === classicSwitch.checked) return;
    box.value = now.text;
    classicSwitch.checked = now.classic;
    showReading();
    update();
  });
  $('trace-text').addEventListener('keydown', moveAlongTrace);
  for (const button of document.querySelectorAll('button[data-copy]')) {
    button.setAttribute('aria-label', `Copy the ${button.dataset.name}`);
    button.addEventListener('click', () => copy(button));
  }
  update();
  document.body.dataset.ready = 'true';
  const note = $('dictionary-note');
  note.textContent = 'Loading the pronouncing dictionary… until it has come, each word is read by the spelling ' +
    'rules, but for the loanwords, acronyms and numbers.';
  note.hidden = false;
  requestAnimationFrame(() => setTimeout(async () => {
    try {
      await romify.loadDictionary();
    } catch (error) {
      note.textContent = `The pronouncing dictionary did not load (${error.message}): each word is read by the ` +
        'spelling rules, but for the loanwords, acronyms and numbers.';
      return;
    }
    note.hidden = true;
    document.body.dataset.dictionary = 'true';
    update();
  }));
  // For the browser test: shows `text` as if typed, in the reading the
  // switch picks, and the module itself.
  window.romifyPlayground = {
    update: (text) => { box.value = text; update(); },
    showStages: (text) => { box.value = text; showStages(); },
    setClassic: (on) => { classicSwitch.checked = on; showReading(); update(); },
    romify,
  };
}

start();
})();
