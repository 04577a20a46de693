import { useSettingsStore } from '../../stores/SettingsStore';

// The stored editor preferences, applied to the body editors.
export function useEditorSettings(): { fontSize: number; wordWrap: boolean } {
  const fontSize = useSettingsStore((state) => state.settings.editor_font_size);
  const wordWrap = useSettingsStore((state) => state.settings.word_wrap);
  return { fontSize: Number.isFinite(fontSize) && fontSize > 0 ? fontSize : 14, wordWrap };
}
