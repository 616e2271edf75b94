// Sections other parts of the program add to a list screen (documents placed
// in the list, say), drawn above its smart cards.
import type { ComponentType } from 'react';

const sections: ComponentType<{ listId: string }>[] = [];

export function registerListSection(section: ComponentType<{ listId: string }>): void {
  if (!sections.includes(section)) sections.push(section);
}

export function ListSections({ listId }: { listId: string }) {
  return (
    <>
      {sections.map((S, i) => (
        <S key={i} listId={listId} />
      ))}
    </>
  );
}
