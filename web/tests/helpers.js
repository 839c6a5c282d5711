// Shared helpers of the web tests: the site's addresses from the environment run.sh sets, the
// browser, a WAV header reader and a few HTTP helpers.
import { chromium } from 'playwright-core';
import Ajv2020 from 'ajv/dist/2020.js';
import { parse as parseYaml } from 'yaml';
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';

function need(name) {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set: run the web tests through web/tests/run.sh`);
  return v;
}

// The site under test (always on 127.0.0.1).
export const site = {
  base: need('QUORVA_WEB_BASE'),             // http://127.0.0.1:PORT
  root: need('QUORVA_WEB_ROOT'),             // the site root (www/, server/, ...)
  artifacts: need('QUORVA_WEB_ARTIFACTS'),   // where screenshots go
  noDefault: '/nodefault/',                  // the front end on a pack without DEFAULT
  record: '/record/',                        // the front end whose process records its arguments
  recordDir: need('QUORVA_WEB_RECORD_DIR'),  // where those arguments land
  slow: '/slow/',                            // the front end whose runs take a second longer
  full: '/full/',                            // the front end whose sounds directory is full
  capped: '/capped/',                        // the front end whose sounds (www/capped) may fill 1 MiB
  noState: '/nostate/',                      // the front end whose state directory is missing
  rated: '/rated/',                          // one connection per client, slow runs
  voicePack: process.env.QUORVA_WEB_VOICE_PACK === '1',  // es-mx-voz is served beside es-mx
  enUsPack: process.env.QUORVA_WEB_EN_US_PACK === '1',  // en-us is served beside es-mx
  user: process.env.QUORVA_WEB_USER || '',   // the site user when the site was started as root
};

// The first chromium on PATH (Playwright wants a full path and downloads nothing here).
function chromiumOnPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir || '.', 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch { /* not here */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

// Chromium from PATH, headless, with a fresh profile and nothing reaching out of 127.0.0.1.
export async function launchBrowser(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'quorva-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-extensions', '--no-proxy-server',
    '--autoplay-policy=no-user-gesture-required',
  ];
  // Playwright adds --no-sandbox itself unless told the sandbox is wanted; only root needs it.
  const asRoot = process.getuid?.() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(),
    headless: true,
    args,
    chromiumSandbox: !asRoot,
    ...options,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Reads the RIFF header of a WAV file: format code, channels, rate, bits and the data chunk.
export function parseWav(buf) {
  const b = Buffer.from(buf);
  if (b.length < 12 || b.toString('latin1', 0, 4) !== 'RIFF' || b.toString('latin1', 8, 12) !== 'WAVE') {
    throw new Error('not a RIFF/WAVE file');
  }
  const out = { riffSize: b.readUInt32LE(4) };
  let pos = 12;
  while (pos + 8 <= b.length) {
    const id = b.toString('latin1', pos, pos + 4);
    const size = b.readUInt32LE(pos + 4);
    const body = pos + 8;
    if (id === 'fmt ') {
      out.format = b.readUInt16LE(body);
      out.channels = b.readUInt16LE(body + 2);
      out.rate = b.readUInt32LE(body + 4);
      out.bits = b.readUInt16LE(body + 14);
    } else if (id === 'data') {
      out.dataOffset = body;
      out.dataSize = size;
      out.truncated = body + size > b.length;
      break;
    }
    pos = body + size + (size & 1);
  }
  if (out.format === undefined || out.dataSize === undefined) throw new Error('WAV without fmt or data chunk');
  return out;
}

// True when the mu-law samples of a WAV are not all silence (mu-law silence is 0xFF/0x7F).
export function muLawHasSound(buf, wav) {
  const data = Buffer.from(buf).subarray(wav.dataOffset, wav.dataOffset + wav.dataSize);
  let loud = 0;
  for (const byte of data) {
    const magnitude = 0x7f - (byte & 0x7f);  // 0 for silence, 127 at full scale
    if (magnitude > 16) loud++;
  }
  return loud > data.length / 100;
}

// The JSON interface as web/openapi.yaml describes it; every JSON answer the tests get is
// checked against the schema of its status.
export const openapiText = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '..', 'openapi.yaml'), 'utf8');
export const openapi = parseYaml(openapiText);
const ajv = new Ajv2020({ strict: false, allErrors: true });
ajv.addSchema(openapi, 'openapi');

// Throws, naming the failures, when a JSON answer of the front end's POST does not match the
// schema the document gives for its status.
export function assertMatchesOpenapi(status, json) {
  const responses = openapi.paths['/'].post.responses;
  let r = responses[String(status)];
  if (!r) throw new Error(`openapi.yaml has no response ${status}`);
  if (r.$ref) r = r.$ref.split('/').slice(1).reduce((o, k) => o[k], openapi);
  const schema = r.content?.['application/json']?.schema;
  if (!schema) throw new Error(`openapi.yaml gives no JSON for ${status}`);
  const validate = ajv.compile({ $ref: schema.$ref ? `openapi${schema.$ref}` : undefined, ...(schema.$ref ? {} : schema) });
  if (!validate(json)) {
    throw new Error(`answer ${status} does not match openapi.yaml: ${ajv.errorsText(validate.errors)}\n${JSON.stringify(json).slice(0, 600)}`);
  }
}

// POSTs a form without following the redirect.
export async function postForm(path, fields) {
  const body = new URLSearchParams(fields).toString();
  return fetch(site.base + path, {
    method: 'POST',
    redirect: 'manual',
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
    body,
  });
}

// POSTs a form asking for the JSON answer; resolves with the status, headers and answer.
export async function speakJson(fields, path = '/', headers = {}) {
  const res = await fetch(site.base + path, {
    method: 'POST',
    headers: { 'content-type': 'application/x-www-form-urlencoded', accept: 'application/json', ...headers },
    body: new URLSearchParams(fields).toString(),
  });
  const text = await res.text();
  let json;
  try { json = JSON.parse(text); } catch { throw new Error(`POST ${path} ${res.status}: not JSON: ${text.slice(0, 300)}`); }
  assert.match(res.headers.get('content-type') || '', /^application\/json/);
  assertMatchesOpenapi(res.status, json);
  return { status: res.status, headers: res.headers, json };
}

// The sound URL of a result page: the play button's link, or the VXML __SOUND__ expression.
export function soundUrlOf(pageText) {
  const html = pageText.match(/<a href="([^"]*)"><img/);
  if (html) return html[1];
  const vxml = pageText.match(/name="__SOUND__" expr = "'([^']*)'"/);
  return vxml ? vxml[1] : null;
}

// Runs a program (no shell) and resolves with its exit status and output.
export function run(program, args) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { err += d; });
    child.on('error', reject);
    child.on('close', (status) => resolve({ status, out, err }));
  });
}
