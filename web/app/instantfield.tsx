// The lists in no folder. The screen comes with its own module; until then the route draws nothing.
export default function InstantFieldScreen() {
  return null;
}
