// Work the page entry runs after the text size is fixed and before the router
// starts (the reminder background task registers here).
const tasks: (() => void)[] = [];

export function addStartTask(fn: () => void): void {
  tasks.push(fn);
}

export function runStartTasks(): void {
  for (const fn of tasks.splice(0)) {
    try {
      fn();
    } catch (e) {
      // One failing background task must not keep the interface from starting.
      console.error(e);
    }
  }
}
