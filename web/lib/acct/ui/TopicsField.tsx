// The topics of a document in its review: at most three, clashing ones
// replaced; the free text of "other" follows them in the card's subject.
import { Pressable, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { hoverTip, useKitDir, useKitShade } from '../../kit';
import { INK } from '../../theme/palette';
import { SUBJECT_MAX } from '../../files/constants';
import { kindOfTopics, readTopics, toggleTopic, topicsText, TOPICS, TOPICS_MAX, type Topic } from '../kinds';
import { Field, FieldLabel } from './form';
import { translate } from '../../i18n/state';

type T = (key: string, params?: Record<string, string | number>) => string;

export interface TopicsValue {
  topics: Topic[];
  free: string;
}

const topicKey = (tp: Topic) => 'x17acctui.topic_' + tp;

/** The topic names of every language, so a subject written in another language is still read. */
const LANGS = ['he', 'en', 'es', 'ru', 'ar', 'zh', 'ja'];
export const topicNames = (tp: Topic): string[] => LANGS.map((l) => translate(l, topicKey(tp)));

export const topicsOf = (subject: string | null | undefined): TopicsValue => readTopics(subject, topicNames);

/** The subject text of the topics in the user's language, cut to the subject's length. */
export function subjectOf(v: TopicsValue, t: T): string {
  return Array.from(topicsText(v.topics, v.free, (tp) => t(topicKey(tp)))).slice(0, SUBJECT_MAX).join('');
}

/** The kind a topic choice names (bank, card or payment set the kind), else null. */
export function kindOfChoice(topics: readonly Topic[]): string | null {
  const k = kindOfTopics(topics);
  return k === 'bank' || k === 'card' || k === 'payment' ? k : null;
}

export function TopicsField({ value, onChange, t }: { value: TopicsValue; onChange: (v: TopicsValue, kind: string | null) => void; t: T }) {
  const shade = useKitShade();
  const dir = useKitDir();
  const label = t('x17acctui.topics');
  const press = (tp: Topic) => {
    const next = toggleTopic(value.topics, tp);
    if (!next) {
      showAlert(t('x17acctui.topics'), t('x17acctui.topicMax', { n: TOPICS_MAX }), [{ text: t('menu.ok') }]);
      return;
    }
    const added = next.includes(tp) && !value.topics.includes(tp);
    onChange({ topics: next, free: next.includes('other') ? value.free : '' }, added ? kindOfChoice([tp]) : null);
  };
  return (
    <View style={{ gap: 4 }}>
      <FieldLabel text={label} />
      <View role="group" aria-label={label} style={{ flexDirection: dir.row, flexWrap: 'wrap', gap: 6 }}>
        {TOPICS.map((tp) => {
          const on = value.topics.includes(tp);
          const name = label + ': ' + t(topicKey(tp));
          return (
            <Pressable
              key={tp}
              role="checkbox"
              aria-checked={on}
              aria-label={name}
              accessibilityLabel={name}
              onPress={() => press(tp)}
              {...hoverTip(name)}
              style={{ paddingVertical: 6, paddingHorizontal: 12, borderRadius: 16, borderWidth: 1.5, borderColor: on ? shade.main : '#C9CED6', backgroundColor: on ? shade.soft : '#FFFFFF' }}
            >
              <Text style={{ fontSize: 15, color: INK.primary, fontWeight: on ? '700' : '400' }}>{t(topicKey(tp))}</Text>
            </Pressable>
          );
        })}
      </View>
      {value.topics.includes('other') ? <Field label={t('x17acctui.topicFree')} value={value.free} onChange={(free) => onChange({ ...value, free }, null)} maxLength={40} /> : null}
    </View>
  );
}
