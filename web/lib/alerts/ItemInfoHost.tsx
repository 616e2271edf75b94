// Draws the item shown by the item menu: the menu as an options sheet, the information as its popup.
import React from 'react';
import { OptionsSheet } from '../kit/OptionsSheet';
import { IntroSheet } from './IntroSheet';
import { closeItemShown, useItemShown } from './itemMenu';

export function ItemInfoHost() {
  const s = useItemShown();
  if (!s) return null;
  if (s.menu) return <OptionsSheet visible title={s.info.title} info={s.info} onClose={closeItemShown} />;
  return <IntroSheet visible title={s.info.title} body={s.info.body} action={s.info.action ?? null} onClose={closeItemShown} />;
}
