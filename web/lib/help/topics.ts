// The guide's topics in the order the index shows them.
import type { IconName } from '../kit/icons/Icon';

export interface HelpTopic { key: string; icon: IconName }

export const HELP_TOPICS: readonly HelpTopic[] = [
  { key: 'start', icon: 'sparkles' },
  { key: 'account', icon: 'person-circle' },
  { key: 'home', icon: 'home' },
  { key: 'inbox', icon: 'flash' },
  { key: 'lists', icon: 'list' },
  { key: 'builtin', icon: 'apps' },
  { key: 'categories', icon: 'albums' },
  { key: 'business', icon: 'briefcase' },
  { key: 'sharing', icon: 'people-circle' },
  { key: 'tasks', icon: 'checkbox-outline' },
  { key: 'order', icon: 'swap-vertical' },
  { key: 'contacts', icon: 'people' },
  { key: 'finance', icon: 'wallet' },
  { key: 'search', icon: 'search' },
  { key: 'trash', icon: 'trash-outline' },
  { key: 'reset', icon: 'refresh-circle' },
  { key: 'reminder', icon: 'notifications' },
  { key: 'taskAlerts', icon: 'alarm' },
  { key: 'recurring', icon: 'repeat' },
  { key: 'personal', icon: 'color-palette' },
];

/** The named topic, else the first one. */
export function helpTopic(key: string | undefined | null): { topic: HelpTopic; next: HelpTopic | null } {
  const i = Math.max(0, HELP_TOPICS.findIndex((t) => t.key === key));
  return { topic: HELP_TOPICS[i], next: HELP_TOPICS[i + 1] ?? null };
}

export type HelpLine = { kind: 'heading' | 'bullet' | 'para'; text: string } | { kind: 'gap' };

/** A page body as lines: "## " starts a heading, "• " a bullet, a blank line is a gap. */
export function helpLines(body: string): HelpLine[] {
  return body.split('\n').map((line): HelpLine => {
    if (line.startsWith('## ')) return { kind: 'heading', text: line.slice(3) };
    if (line.startsWith('\u2022 ')) return { kind: 'bullet', text: line.slice(2) };
    if (line.trim() === '') return { kind: 'gap' };
    return { kind: 'para', text: line };
  });
}
