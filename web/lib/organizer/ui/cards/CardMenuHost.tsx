// Draws the card menu asked for with openCardMenu.
import { useStore } from '../../../store/store';
import { byId } from '../../common';
import { CardMenu } from './CardMenu';
import { closeCardMenu, useCardMenuRequest } from './cardMenuRequest';

export function CardMenuHost() {
  const { state } = useStore();
  const req = useCardMenuRequest();
  const card = req ? byId(state.folders, req.cardId) : undefined;
  const list = card ? byId(state.categories, card.categoryId) : undefined;
  if (!req || !card || !list) return null;
  return <CardMenu key={card.id} card={card} category={list} onHomeFav={req.onHomeFav} onRecent={req.onRecent} onClose={closeCardMenu} />;
}
