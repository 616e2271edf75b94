// The places' part in the page's start: the pane views of a picked drawer or folder,
// used until a fuller pane view of them is registered.
import { createElement } from 'react';
import { paneScreenFor, registerPaneScreen } from '../wide/paneScreens';
import { CabinetScreen, GroupScreen, useIdParam } from './ui/ContainerScreens';

function PickCabinetPane() {
  const id = useIdParam();
  return createElement(CabinetScreen, { key: id, id });
}

function PickGroupPane() {
  const id = useIdParam();
  return createElement(GroupScreen, { key: id, id });
}

export function installPlacePanes(): void {
  if (!paneScreenFor('pickcabinet')) registerPaneScreen('pickcabinet', PickCabinetPane);
  if (!paneScreenFor('pickgroup')) registerPaneScreen('pickgroup', PickGroupPane);
}
