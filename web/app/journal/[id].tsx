// Journal of a list or card. The screen comes with its own module; until then the route draws nothing.
export default function JournalScreen() {
  return null;
}
