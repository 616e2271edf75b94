// The on-device language identification and translation engine. This host has none, so every call
// reports nothing and the task texts are shown as written.
import { toTraditionalChars } from './traditional';

export function engineAvailable(): boolean {
  return false;
}

export async function identifyLang(_text: string): Promise<string | null> {
  return null;
}

export async function translateText(_text: string, _from: string, _to: string): Promise<string | null> {
  return null;
}

export function toTraditional(text: string): string {
  return toTraditionalChars(text);
}
