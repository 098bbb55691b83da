// LabelEditorLimit: how many characters the in-place label editors of the lists and trees take.
#pragma once

#include <windows.h>

#include <cstddef>

// The most a tree view hands back from its label editor (the system's buffer
// of MAX_PATH less its terminator): a longer text it cuts without a word.
inline constexpr size_t kTreeLabelMost = MAX_PATH - 1;

// The editor, as its edit begins, stops at the most the name it renames
// keeps: a longer text would be cut once renamed, without a word.
inline void LimitLabelEditor(HWND editor, size_t limit)
{
    if (editor)
        ::SendMessageW(editor, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
}
