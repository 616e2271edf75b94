export * from './events';
export { EventReminderHost, startEventReminders, type EventStore, type EventHostOptions } from './eventHost';
export * from './eventReminder';
