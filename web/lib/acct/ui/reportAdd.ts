// What the user is told after adding documents to bookkeeping: the set's
// limits, each refusal by its reason, and the duplicates asked about together,
// added anyway on "Keep both".
import { showAlert } from '../../alerts/queue';
import { ADD_ERROR_TEXT, type AddReport } from '../../files/add';
import { cardTitle } from '../../files/queries';
import type { FileCard } from '../../files/types';

type T = (key: string, params?: Record<string, string | number>) => string;

export const DUP_NAMES_MAX = 5;
export const ADD_DELAY_MS = 300;

/** The text asking about the duplicates: one with its place, several by their names (at most five). */
export function dupQuestion(t: T, dups: readonly { name: string; existing: FileCard }[], placeOf: (c: FileCard) => string): string {
  if (dups.length === 1) return t('x17files.dupAsk', { name: dups[0].name, place: placeOf(dups[0].existing) || cardTitle(dups[0].existing) });
  const names = dups.slice(0, DUP_NAMES_MAX).map((d) => '• ' + d.name);
  if (dups.length > DUP_NAMES_MAX) names.push(t('x17files.dupMore', { count: dups.length - DUP_NAMES_MAX }));
  return t('x17files.dupAskN', { names: names.join('\n') });
}

/** The refusals, one line each: the file's name and its reason. */
export function errorLines(t: T, errors: AddReport['errors']): string[] {
  return errors.map((e) => e.name + ': ' + t(ADD_ERROR_TEXT[e.error]));
}

export function reportAdd(t: T, r: AddReport, notify: (text: string) => void, placeOf: (c: FileCard) => string): void {
  if (r.cancelled) return;
  if (r.tooMany) return showAlert(t('x150f.notAdded'), t('x150f.tooMany'), [{ text: t('menu.ok') }]);
  if (r.tooBig) return showAlert(t('x150f.notAdded'), t('x150f.tooBig'), [{ text: t('menu.ok') }]);
  if (r.added.length) notify(t('x150f.added', { count: r.added.length }));
  const steps: (() => void)[] = [];
  const next = () => {
    const fn = steps.shift();
    if (fn) setTimeout(fn, ADD_DELAY_MS);
  };
  if (r.errors.length) steps.push(() => showAlert(t('x150f.notAdded'), errorLines(t, r.errors).join('\n'), [{ text: t('menu.ok'), onPress: next }]));
  if (r.dups.length)
    steps.push(() =>
      showAlert(t('x17files.dupTitle'), dupQuestion(t, r.dups, placeOf), [
        { text: t('menu.cancel'), style: 'cancel', onPress: next },
        {
          text: t('x17acctui.dupKeep'),
          onPress: () => {
            void Promise.all(r.dups.map((d) => d.add())).then((all) => {
              const n = all.filter((x) => x.ok).length;
              if (n) notify(t('x150f.added', { count: n }));
            });
            next();
          },
        },
      ]),
    );
  next();
}
