import { parseLeadingInteger, readSettingRows } from './settingsValues';

describe('readSettingRows', () => {
  it.each([
    ['editor_font_size', '16px', { editor_font_size: 16 }],
    ['editor_font_size', '  18', { editor_font_size: 18 }],
    ['editor_font_size', 'abc', {}],
    ['editor_font_size', '', {}],
    ['request_timeout', '45000', { request_timeout: 45000 }],
    ['request_timeout', '1.5e3', { request_timeout: 1 }],
    ['word_wrap', 'true', { word_wrap: true }],
    ['word_wrap', 'TRUE', { word_wrap: false }],
    ['telemetry', 'yes', { telemetry: false }],
    ['follow_redirects', 'false', { follow_redirects: false }],
    ['theme', 'dark', { theme: 'dark' }],
    ['theme', 'Dark', {}],
    ['language', 'en', { language: 'en' }],
    ['language', 'fr', {}],
    ['window_width', '1200', {}],
    ['toString', 'true', {}],
  ])('%s holding %j gives %j', (key, value, expected) => {
    expect(readSettingRows([{ key, value }])).toEqual(expected);
  });

  it('ignores values that are not text', () => {
    expect(readSettingRows([{ key: 'editor_font_size', value: null }])).toEqual({});
  });
});

describe('parseLeadingInteger', () => {
  it.each([
    ['14px', 14],
    ['-3', -3],
    ['+7', 7],
    ['px14', null],
    ['', null],
  ])('%j gives %j', (text, expected) => {
    expect(parseLeadingInteger(text)).toBe(expected);
  });
});
