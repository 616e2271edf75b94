// What the user is told after adding files: what was refused and why, and the
// duplicates, each with the choice to add it anyway.
import { showAlert } from '../../alerts/queue';
import { ADD_ERROR_TEXT, type AddReport } from '../add';
import { cardTitle } from '../queries';

type T = (key: string, params?: Record<string, string | number>) => string;

export function showAddReport(t: T, r: AddReport, notify?: (text: string) => void): void {
  if (r.cancelled) return;
  if (r.tooMany) return showAlert(t('x150f.notAdded'), t('x150f.tooMany'), [{ text: t('x98.gotIt') }]);
  if (r.tooBig) return showAlert(t('x150f.notAdded'), t('x150f.tooBig'), [{ text: t('x98.gotIt') }]);
  if (r.added.length) notify?.(t('x150f.added', { count: r.added.length }));
  const queue: (() => void)[] = [];
  if (r.errors.length) {
    const lines = r.errors.map((e) => e.name + ': ' + t(ADD_ERROR_TEXT[e.error]));
    queue.push(() => showAlert(t('x150f.notAdded'), lines.join('\n'), [{ text: t('x98.gotIt'), onPress: next }]));
  }
  for (const d of r.dups) {
    queue.push(() =>
      showAlert(t('x150f.dupTitle'), t('x150f.dupBody', { name: d.name, title: cardTitle(d.existing) }), [
        { text: t('menu.cancel'), style: 'cancel', onPress: next },
        {
          text: t('x150f.addAnyway'),
          onPress: () => {
            void d.add().then((res) => {
              if (res.ok) notify?.(t('x150f.added', { count: 1 }));
            });
            next();
          },
        },
      ]),
    );
  }
  function next() {
    const fn = queue.shift();
    if (fn) setTimeout(fn, 300);
  }
  next();
}
