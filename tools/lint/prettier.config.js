// The layout of the game's JavaScript: long lines as in the C++, single quotes as written.
export default { printWidth: 110, singleQuote: true };
