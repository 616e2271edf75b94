// The Instant Files screen: documents not placed anywhere (or whose place is
// gone), newest first with a heading at each new month; offers sent to the
// user; search over titles and notes; the file trash.
import { useMemo, useState } from 'react';
import { Text, TextInput, View } from 'react-native';
import { Btn, Empty, PlaceScreen, SectionTitle } from '../../places/ui/bits';
import { useAccount } from '../../router/account';
import { useStore } from '../../store/store';
import { intlLocale } from '../../i18n/format';
import { pickAndAdd } from '../add';
import { searchFiles } from '../notes';
import { cardTitle, instantFiles, notOnDevice } from '../queries';
import { useFiles } from '../useFiles';
import type { FileCard } from '../types';
import { showAddReport } from './addReport';
import { FileCardTile, clampFileScale } from './FileCardTile';
import { FileDropZone } from './FileDropZone';
import { FilesTrashSection } from './FilesTrashSection';
import { filesBlocked } from './guest';
import { IncomingOffers } from './IncomingOffers';
import { FileSelArea } from './FileSelArea';
import { RecentAcctButton } from './RecentAcctButton';
import { useInstantSwitch } from '../../places/ui/InstantSwitch';

const NOTE_HITS = 5;
export const SCALE_KEY = 'tallora.files.iconScale';

function storedScale(): number {
  const v = Number(localStorage.getItem(SCALE_KEY) ?? '1');
  return clampFileScale(v || 1);
}

function monthOf(card: FileCard): string {
  const at = card.scannedAt ?? card.createdAt ?? '';
  return at.slice(0, 7);
}

export function InstantFilesScreen() {
  const st = useStore();
  const account = useAccount();
  const files = useFiles();
  const [query, setQuery] = useState<string | null>(null);
  const [scale, setScale] = useState(storedScale);
  const zoom = (f: number) => {
    const next = clampFileScale(scale * f);
    setScale(next);
    try {
      localStorage.setItem(SCALE_KEY, String(next));
    } catch {
      // Only a preference.
    }
  };
  const listIds = useMemo(() => new Set(st.state.categories.map((l) => l.id)), [st.state.categories]);
  // A card whose list is gone shows up here again.
  const cards = instantFiles(files, (place) => listIds.has(place.list));
  const add = () => {
    if (filesBlocked(st.t, account)) return;
    void pickAndAdd().then((r) => showAddReport(st.t, r, (text) => st.notify(text, 'document-outline', 2500)));
  };
  const q = query?.trim() ?? '';
  const hits = q ? searchFiles(Object.values(files.cards).filter((c) => !c.deletedAt), q, cardTitle) : [];
  const shownHits = [...hits.filter((h) => h.inTitle), ...hits.filter((h) => !h.inTitle).slice(0, NOTE_HITS)];
  const monthName = (ym: string) =>
    new Intl.DateTimeFormat(intlLocale(st.lang), { month: 'long', year: 'numeric' }).format(new Date(Number(ym.slice(0, 4)), Number(ym.slice(5, 7)) - 1, 1));
  const rows: React.ReactNode[] = [];
  let month = '';
  for (const c of cards) {
    const m = monthOf(c);
    if (m && m !== month) {
      month = m;
      rows.push(<SectionTitle key={'m' + m} text={monthName(m)} />);
    }
    rows.push(<FileCardTile key={c.id} card={c} scale={scale} missing={notOnDevice(files, c)} />);
  }
  const instantSwitch = useInstantSwitch('files');
  const info = [st.t('x148f.filesInfo'), st.t('x17files.insfRule'), st.t('x151c.filesInfoAdd')].join('\n\n');
  return (
    <PlaceScreen
      back
      title={st.t('x134a.files')}
      info={info}
      buttons={
        <>
          <RecentAcctButton />
          <Btn label={st.t('x151c.search')} glyph="search" onPress={() => setQuery(query === null ? '' : null)} />
          <Btn label={st.t('x150f.addFile')} glyph="add" onPress={add} />
          {instantSwitch}
        </>
      }
    >
      <FileDropZone>
        <View style={{ gap: 8 }}>
          {query !== null ? (
            <View style={{ flexDirection: 'row', alignItems: 'center', gap: 6 }}>
              <TextInput
                autoFocus
                value={query}
                onChangeText={setQuery}
                placeholder={st.t('x151c.searchPh')}
                aria-label={st.t('x151c.searchPh')}
                style={{ flex: 1, borderWidth: 1, borderColor: '#D1D5DB', borderRadius: 10, padding: 10, fontSize: 16, backgroundColor: '#FFFFFF' }}
              />
              <Btn label={st.t('x151c.clearSearch')} glyph="close" onPress={() => setQuery('')} />
            </View>
          ) : null}
          {q ? (
            <View role="list" aria-label={st.t('x151c.search')} style={{ gap: 6 }}>
              {shownHits.map((h) => (
                <View key={h.card.id} style={{ gap: 2 }}>
                  <FileCardTile card={h.card} missing={notOnDevice(files, h.card)} />
                  {h.snip ? (
                    <Text style={{ fontSize: 13, color: '#374151', paddingHorizontal: 12 }}>
                      {st.t('x17files.inNote')} {h.snip.pre}
                      <Text style={{ fontWeight: '800', backgroundColor: '#FFF3A3' }}>{h.snip.hit}</Text>
                      {h.snip.post}
                    </Text>
                  ) : null}
                </View>
              ))}
              {shownHits.length ? null : <Empty text={st.t('x151c.noResults')} />}
            </View>
          ) : (
            <>
              <IncomingOffers />
              <FileSelArea>
                <View role="list" aria-label={st.t('x134a.files')} style={{ gap: 6 }}>
                  {rows}
                </View>
              </FileSelArea>
              {cards.length ? (
                <View style={{ flexDirection: 'row', justifyContent: 'center', gap: 8 }}>
                  <Btn small label={st.t('x144b.zoomOut')} text={st.t('x144b.zoomOut')} disabled={scale <= 1 / 3 + 1e-9} onPress={() => zoom(0.8)} />
                  <Btn small label={st.t('x144b.zoomIn')} text={st.t('x144b.zoomIn')} disabled={scale >= 3 - 1e-9} onPress={() => zoom(1.25)} />
                </View>
              ) : (
                <Empty text={st.t('x150f.noFiles')} />
              )}
              <FilesTrashSection />
            </>
          )}
        </View>
      </FileDropZone>
    </PlaceScreen>
  );
}
