// The interface's text lookup: the tables of every namespace, the current
// language and gender, and `t` bound to them.
export * from './languages';
export {
  aliasKey,
  createTranslator,
  fillPlaceholders,
  pluralCategory,
  TL_FILE_CLOUD,
  type Gender,
  type Params,
  type Translate,
} from './translate';
export { i18n, t, translate } from './state';
export { useI18n, useT } from './react';
