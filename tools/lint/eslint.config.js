// Lint rules of the game's JavaScript: the recommended set, with the page and its service worker
// in a browser and the build and test tools in Node.js.
import js from '@eslint/js';
import globals from 'globals';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));

export default [
  { basePath: root, ...js.configs.recommended },
  {
    basePath: root,
    files: ['web/*.mjs', 'web/*.js'],
    languageOptions: { globals: { ...globals.browser, ...globals.serviceworker } },
  },
  {
    basePath: root,
    files: ['tools/**'],
    languageOptions: { globals: { ...globals.node } },
  },
  {
    // The measurements and the browser tests also hand functions to the page.
    basePath: root,
    files: ['web/tools/**', 'tests/web/**'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  {
    basePath: root,
    rules: {
      'no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none' }],
    },
  },
];
