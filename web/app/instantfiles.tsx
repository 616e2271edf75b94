// Instant Files. The screen comes with its own module; until then the route draws nothing.
export default function InstantFilesScreen() {
  return null;
}
