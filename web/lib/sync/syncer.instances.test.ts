// @vitest-environment node
// The synchroniser's several-device tests again, each device on another of
// three servers over one PostgreSQL database.
export {};
process.env.TALLORA_TEST_SERVER_INSTANCES = '3';
await import('./syncer.test');
