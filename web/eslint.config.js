// ESLint for the page's scripts (browser modules) and for the tests and tools
// that drive it (Node modules). `npm run lint`.
const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  js.configs.recommended,
  // Beyond the recommended set, rules that catch faults this code could have.
  {
    rules: {
      eqeqeq: ['error', 'smart'],
      'no-var': 'error',
      'prefer-const': 'error',
      'no-shadow': 'error',
      'no-promise-executor-return': 'error',
      'no-self-compare': 'error',
      'no-template-curly-in-string': 'error',
      'no-unmodified-loop-condition': 'error',
      'no-unreachable-loop': 'error',
      'array-callback-return': 'error',
    },
  },
  // The page's scripts are small modules, each piece with one job.
  {
    files: ['site/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
    rules: { 'max-lines-per-function': ['error', { max: 120, skipBlankLines: true, skipComments: true }] },
  },
  // The page's door runs as a plain script, where modules may not.
  {
    files: ['site/startup-check.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
  },
  // The service worker's code, behind the build's hash and file list.
  {
    files: ['offline/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.serviceworker, BUILD: 'readonly', FILES: 'readonly' },
    },
  },
  // The tests and tools run in Node and hand functions to the browser they
  // drive (page.evaluate), which run there: both sets of names are theirs.
  {
    files: ['tests/**/*.mjs', 'tools/**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
  {
    files: ['eslint.config.js'],
    languageOptions: { sourceType: 'commonjs', globals: globals.node },
  },
];
