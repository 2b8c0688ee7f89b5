// ESLint's rules for the repository's JavaScript and TypeScript: the recommended sets of ESLint
// and typescript-eslint, the globals of where each file runs, and nothing Prettier decides.
import js from '@eslint/js';
import prettier from 'eslint-config-prettier';
import globals from 'globals';
import tseslint from 'typescript-eslint';

export default [
  {ignores: ['build/**', 'out/**', 'node_modules/**']},
  js.configs.recommended,
  ...tseslint.configs.recommended.map((c) => ({...c, files: ['**/*.ts']})),
  {
    // Pages and the element run in the browser.
    files: [
      'hosts/web/js/**',
      'docs/web/**',
      'tests/web/page-helpers.js',
      'tests/package/app/**',
      '**/*.ts',
    ],
    languageOptions: {globals: globals.browser},
  },
  {
    // The server, the tools and the browser test run in Node.js; the test's page functions run
    // in the browser.
    files: ['**/*.mjs'],
    languageOptions: {globals: {...globals.node, ...globals.browser}},
  },
  {
    files: ['**/*.js', '**/*.mjs'],
    rules: {'no-unused-vars': ['error', {argsIgnorePattern: '^_', caughtErrors: 'none'}]},
  },
  {rules: {eqeqeq: ['error', 'always']}},
  prettier,
];
