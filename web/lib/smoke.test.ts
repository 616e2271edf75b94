import { describe, expect, it } from 'vitest';

describe('test environment', () => {
  it('has a DOM and local storage', () => {
    localStorage.setItem('tallora.x', '1');
    expect(localStorage.getItem('tallora.x')).toBe('1');
    expect(document.createElement('div').tagName).toBe('DIV');
  });
});
