// The tips popup: one tip at a time with its pictures, paged by arrows that wrap around.
import { useEffect, useRef, useState } from 'react';
import { Image, Modal, Pressable, ScrollView, Text, View } from 'react-native';
import { useStore } from '../../store/store';
import { PopHeader } from '../../kit/TitleBar';
import { SheetIcon } from '../../kit/SheetIcon';
import { hoverTip } from '../../kit/hoverTip';
import { POP_EDGE_GAP, popSize, useWindowSize } from '../../kit/popupGeometry';
import { PHONE_TIPS_WIDTH, stepTip, tipsFor, tipsSize } from '../tips';
import { TIP_IMGS, tipPictures, type TipPicture } from '../tipImages';
import { uncappedStyles } from '../../ui/textSize';

// Through the text-size sheet so the chosen size applies.
const F = uncappedStyles({
  name: { fontSize: 30 },
  namePhone: { fontSize: 25 },
  body: { fontSize: 21, lineHeight: 35 },
  bodyPhone: { fontSize: 18, lineHeight: 30 },
  f15: { fontSize: 15 },
  f16: { fontSize: 16 },
});

const INK = '#1F2933';
const MUTED = '#6B7480';

function Figure({ caption, pic, share }: { caption: string; pic?: TipPicture; share: number }) {
  return (
    <View style={{ gap: 6, marginTop: 14 }}>
      <Text style={[F.f15, { fontWeight: '700', color: MUTED }]}>{caption}</Text>
      {pic ? (
        <Image source={{ uri: pic.src }} accessibilityLabel={caption}
          style={{ width: `${share}%`, aspectRatio: pic.w / pic.h, borderRadius: 10, alignSelf: 'center' }} />
      ) : null}
    </View>
  );
}

export function TipsCarousel({ visible, onClose }: { visible: boolean; onClose: () => void }) {
  const { t, lang, rtl } = useStore();
  const win = useWindowSize();
  const phone = win.width < PHONE_TIPS_WIDTH;
  const tips = tipsFor(lang);
  const [index, setIndex] = useState(0);
  const scroll = useRef<{ scrollTo: (o: { y: number; animated: boolean }) => void } | null>(null);
  useEffect(() => {
    if (visible) setIndex(0);
  }, [visible]);
  if (!visible) return null;
  const tip = tips[index];
  const pics = tipPictures(TIP_IMGS, lang, phone, tip.id);
  const size = tipsSize(win.width, win.height, POP_EDGE_GAP, popSize(win.width, win.height));
  const go = (step: number) => {
    setIndex((i) => stepTip(i, step, tips.length));
    scroll.current?.scrollTo({ y: 0, animated: false });
  };
  const title = t('x168a.tipsTitle');
  const prev = t('x124k.prev');
  const next = t('x124k.next');
  return (
    <Modal visible transparent animationType="fade" onRequestClose={onClose}>
      <View style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.35)', alignItems: 'center', justifyContent: 'center' }}>
        <View role="dialog" aria-label={title} aria-modal style={{ width: size.width, height: size.height, backgroundColor: '#FFFFFF', borderRadius: 20, overflow: 'hidden' }}>
          <PopHeader title={title} icon="bulb-outline" onClose={onClose} />
          <ScrollView ref={scroll as never} style={{ flex: 1 }} contentContainerStyle={{ padding: 20 }}>
            <View style={{ flexDirection: 'row', alignItems: 'center', gap: 14 }}>
              <View style={{ width: phone ? 54 : 64, height: phone ? 54 : 64, borderRadius: 14, backgroundColor: '#FFF4CC', overflow: 'hidden', alignItems: 'center', justifyContent: 'center' }}>
                {pics ? <Image source={{ uri: pics[0].src }} style={{ width: '100%', height: '100%' }} /> : <SheetIcon name="bulb-outline" size={32} color="#C99A00" />}
              </View>
              <Text role="heading" style={[phone ? F.namePhone : F.name, { flex: 1, fontWeight: '800', color: INK }]}>{tip.name}</Text>
            </View>
            <Text style={[phone ? F.bodyPhone : F.body, { color: INK, marginTop: 12, writingDirection: rtl ? 'rtl' : 'ltr' }]}>{tip.body}</Text>
            <Figure caption={t('x168a.tipsCap1')} pic={pics?.[0]} share={45} />
            <Figure caption={t('x168a.tipsCap2', { place: tip.place })} pic={pics?.[1]} share={100} />
            <Figure caption={t(phone ? 'x168a.tipsCap3Phone' : 'x168a.tipsCap3', { name: tip.name })} pic={pics?.[2]} share={phone ? 78 : 100} />
          </ScrollView>
          <View style={{ flexDirection: 'row', alignItems: 'center', justifyContent: 'space-between', paddingHorizontal: 16, paddingVertical: 10, borderTopWidth: 1, borderTopColor: '#E4E7EB' }}>
            <Pressable role="button" aria-label={prev} {...hoverTip(prev)} onPress={() => go(-1)} style={{ width: 44, height: 44, alignItems: 'center', justifyContent: 'center' }}>
              <SheetIcon name={rtl ? 'chevron-forward' : 'chevron-back'} size={26} color={INK} />
            </Pressable>
            <Text aria-live="polite" style={[F.f16, { color: INK }]}>{`${index + 1} / ${tips.length}`}</Text>
            <Pressable role="button" aria-label={next} {...hoverTip(next)} onPress={() => go(1)} style={{ width: 44, height: 44, alignItems: 'center', justifyContent: 'center' }}>
              <SheetIcon name={rtl ? 'chevron-back' : 'chevron-forward'} size={26} color={INK} />
            </Pressable>
          </View>
        </View>
      </View>
    </Modal>
  );
}
