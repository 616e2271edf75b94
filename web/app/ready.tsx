// Ready-made list suggestions. The screen comes with its own module; until then the route draws nothing.
export default function ReadyScreen() {
  return null;
}
