// Hands the text lookup and the migrating loader to the store's hook points.
// Call once at start, before the store loads.
import { setStateParser } from '../store/parse';
import { setTranslate } from '../store/t';
import { translate } from '../i18n/state';
import { parse } from './parse';

export function installTextsAndMigrations(): void {
  setTranslate((lang, key, params, gender) => translate(lang, key, params, gender));
  setStateParser((text) => parse(text));
}
