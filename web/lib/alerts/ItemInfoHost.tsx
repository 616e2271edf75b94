// Draws the item shown by the item menu.
import React from 'react';
import { IntroSheet } from './IntroSheet';
import { closeItemShown, useItemShown } from './itemMenu';

export function ItemInfoHost() {
  const s = useItemShown();
  if (!s) return null;
  // The menu form shows the item's information row only; the options sheet is drawn the same way until it exists.
  return (
    <IntroSheet
      visible
      title={s.info.title}
      body={s.info.body}
      action={s.menu ? null : s.info.action ?? null}
      onClose={closeItemShown}
    />
  );
}
