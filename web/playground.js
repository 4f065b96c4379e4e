// The playground: converts the text box as it changes and shows every stage,
// the rule trace and the skipped characters. Text from the box or the
// address only ever reaches the page as text (textContent), never as markup.
import loadRomify from './romify.js';

// The trace shows this many steps at most against the text, and its tables
// this many rows, so that a long text still converts as fast as one types;
// the stages are always whole.
const MAX_TRACE_STEPS = 600;
const MAX_TABLE_ROWS = 200;

const $ = (id) => document.getElementById(id);
const box = $('text');
const outputs = ['katakana', 'romaji', 'phonemes', 'syllables'];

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

// Converts the box's text and shows its stages.
function showStages() {
  const text = box.value;
  const conversion = romify.classic.convert(text);
  for (const name of outputs) $(name).textContent = conversion[name];
  return { text, skipped: conversion.skipped };
}

// Shows the trace of what showStages() converted.
function showTrace({ text, skipped }) {
  const { trace } = romify.classic.trace(text);
  renderTraceText(text, trace, skipped);
  renderRuleTable(text, trace, skipped);
  renderSyllableTable(trace);
}

function update() {
  showTrace(showStages());
}

function keepInAddress() {
  const url = new URL(window.location.href);
  if (box.value === '') url.searchParams.delete('text');
  else url.searchParams.set('text', box.value);
  window.history.replaceState(null, '', url);
}

async function copy(name, button) {
  const value = $(name).textContent;
  try {
    await navigator.clipboard.writeText(value);
    $('status').textContent = `Copied the ${name}.`;
  } catch {
    // No clipboard here (a page served without TLS off this machine): the
    // text is selected instead, for the reader's own copy key.
    window.getSelection().selectAllChildren($(name));
    $('status').textContent = `The ${name} is selected: press Ctrl+C (⌘C) to copy it.`;
    return;
  }
  button.focus();
}

async function start() {
  box.value = new URLSearchParams(window.location.search).get('text') ?? 'computer';
  $('status').textContent = 'Loading…';
  try {
    romify = await loadRomify();
  } catch (error) {
    $('status').textContent = `The converter did not load: ${error.message}`;
    return;
  }
  $('status').textContent = '';
  // As one types, the stages are shown by the next frame and the trace, the
  // larger part to lay out, once the typing pauses for a moment.
  let frame = 0;
  let traceTimer = 0;
  box.addEventListener('input', () => {
    keepInAddress();
    clearTimeout(traceTimer);
    if (frame !== 0) return;
    frame = requestAnimationFrame(() => {
      frame = 0;
      const shown = showStages();
      traceTimer = setTimeout(() => showTrace(shown), 60);
    });
  });
  $('trace-text').addEventListener('keydown', moveAlongTrace);
  for (const button of document.querySelectorAll('button[data-copy]')) {
    button.addEventListener('click', () => copy(button.dataset.copy, button));
  }
  update();
  document.body.dataset.ready = 'true';
  // For the browser test: shows `text` as if typed, and the module itself.
  window.romifyPlayground = {
    update: (text) => { box.value = text; update(); },
    showStages: (text) => { box.value = text; showStages(); },
    romify,
  };
}

start();
