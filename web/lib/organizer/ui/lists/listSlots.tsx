// Sections other parts of the program add to a list screen (documents placed
// in the list, say), drawn above its smart cards; a smart card's screen draws
// them too, with the card's id.
import type { ComponentType } from 'react';

type SectionProps = { listId: string; folderId?: string };
const sections: ComponentType<SectionProps>[] = [];

export function registerListSection(section: ComponentType<SectionProps>): void {
  if (!sections.includes(section)) sections.push(section);
}

export function ListSections({ listId, folderId }: SectionProps) {
  return (
    <>
      {sections.map((S, i) => (
        <S key={i} listId={listId} folderId={folderId} />
      ))}
    </>
  );
}
