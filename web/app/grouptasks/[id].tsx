// All tasks of a folder's lists. The screen comes with its own module; until then the route draws nothing.
export default function GroupTasksScreen() {
  return null;
}
