import { defineTexts } from '../types';

export default defineTexts({
  en: { name: 'Tallora' },
  he: { name: 'Tallora' },
  ar: { name: 'Tallora' },
  es: { name: 'Tallora' },
  ja: { name: 'Tallora' },
  ru: { name: 'Tallora' },
  zh: { name: 'Tallora' },
});
