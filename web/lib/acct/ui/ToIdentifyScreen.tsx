// The documents still waiting for a check, under month titles; pressing one
// opens its review sheet.
import { FlatList, Pressable, Text, View } from 'react-native';
import { PlaceScreen } from '../../places/ui/bits';
import { Icon, hoverTip, useKitDir } from '../../kit';
import { cardTitle, useFiles } from '../../files';
import { useStore } from '../../store/store';
import { toIdentify } from '../acctUi';
import { acctCoreById, acctOf } from '../cores';
import { fmtMonth } from '../format';
import type { AcctFileCard } from '../placing';
import { docLine, useLedgerView } from './docs';
import { openReview } from './uiState';

export const ID_ROW_H = 48;
type Item = { kind: 'month'; ym: string } | { kind: 'doc'; card: AcctFileCard };

/** The waiting cards with a title before each month, newest month first. */
export function monthGroups(cards: readonly AcctFileCard[]): Item[] {
  const out: Item[] = [];
  let last = '';
  for (const c of cards) {
    const ym = String(c.createdAt ?? '').slice(0, 7);
    if (ym !== last) out.push({ kind: 'month', ym });
    last = ym;
    out.push({ kind: 'doc', card: c });
  }
  return out;
}

export function ToIdentifyScreen() {
  const st = useStore();
  const dir = useKitDir();
  const files = useFiles();
  const view = useLedgerView();
  const cards = toIdentify(st.state, files);
  const items = monthGroups(cards);
  const country = acctOf(acctCoreById(st.state, cards[0]?.idCore ?? ''))?.country;
  return (
    <PlaceScreen back title={st.t('x17acctui.dailyTitle')} badge={String(cards.length)} badgeTip={st.t('x17acctui.docsN', { count: cards.length })} info={st.t('x17acctui.toIdentifyInfo')} scroll={false}>
      {cards.length ? (
        <FlatList
          data={items}
          keyExtractor={(x: Item) => (x.kind === 'month' ? 'm' + x.ym : x.card.id)}
          getItemLayout={(_: unknown, i: number) => ({ length: ID_ROW_H, offset: ID_ROW_H * i, index: i })}
          renderItem={({ item }: { item: Item }) =>
            item.kind === 'month' ? (
              <View style={{ height: ID_ROW_H, justifyContent: 'flex-end', paddingBottom: 4 }}>
                <Text role="heading" aria-level={2} style={{ fontSize: 15, fontWeight: '800', color: '#374151', ...dir.text }}>{item.ym ? fmtMonth(item.ym, country, st.lang) : ''}</Text>
              </View>
            ) : (
              <Pressable
                accessibilityRole="button"
                aria-label={cardTitle(item.card)}
                onPress={() => openReview(item.card.id, 'toidentify')}
                {...hoverTip(cardTitle(item.card))}
                style={{ height: ID_ROW_H, flexDirection: dir.row, alignItems: 'center', gap: 10, borderBottomWidth: 1, borderColor: '#E5E7EB', paddingHorizontal: 6 }}
              >
                <Icon name="help-circle-outline" size={20} color="#B45309" />
                <Text numberOfLines={1} style={{ flex: 1, fontSize: 15, color: '#111827', ...dir.text }}>{cardTitle(item.card)}</Text>
                <Text numberOfLines={1} style={{ fontSize: 13, color: '#374151' }}>{docLine(st, item.card, view)}</Text>
              </Pressable>
            )
          }
        />
      ) : (
        <Text style={{ color: '#6B7280', fontSize: 15, textAlign: 'center', paddingVertical: 24 }}>{st.t('x17acctui.nothingToIdentify')}</Text>
      )}
    </PlaceScreen>
  );
}
