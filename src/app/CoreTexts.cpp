#include "CoreTexts.h"

#include "window/ControlTable.h"
#include "window/Legend.h"
#include "window/WindowModel.h"

#include <algorithm>

namespace {

void Add(std::vector<TCoreText>& texts, const char* context, const char* text)
{
    if (text == nullptr || *text == '\0') {
        return;
    }
    const TCoreText entry{context, text};
    if (std::find(texts.begin(), texts.end(), entry) == texts.end()) {
        texts.push_back(entry);
    }
}

// `text` as a C string literal: quotes and backslashes escaped, control characters as octal, every
// other byte (UTF-8 included) as it is.
std::string Literal(const std::string& text)
{
    std::string literal = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            const char digits[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                                   static_cast<char>('0' + (byte & 7)), '\0'};
            literal += digits;
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

} // namespace

std::vector<TCoreText> CoreTexts()
{
    std::vector<TCoreText> texts;
    for (const TControlRow& row : ControlTable()) {
        Add(texts, ControlTableContext, row.Caption);
        Add(texts, ControlTableContext, row.ToolTip);
        Add(texts, ControlTableContext, row.AccessibleName);
        Add(texts, ControlTableContext, row.AccessibleDescription);
    }
    for (const TMenuItem& item : TWindowModel::PresetMenu()) {
        if (item.Kind != TMenuItem::TKind::Separator) {
            Add(texts, PresetMenuContext, item.Caption.c_str());
        }
    }
    Add(texts, ViewMenuContext, "&View");
    for (const TViewMenuItem& item : TWindowModel::ViewMenu()) {
        if (item.Action != TViewAction::None) {
            Add(texts, ViewMenuContext, item.Caption.c_str());
        }
    }
    Add(texts, WindowModelContext, TWindowModel::ResetQuestion);
    for (const TLegendEntry& entry : LegendEntries()) {
        Add(texts, LegendContext, entry.Term);
        Add(texts, LegendContext, entry.Text);
    }
    return texts;
}

std::string CoreTextsSource(const std::vector<TCoreText>& texts)
{
    std::string source =
        "// The core's English texts that the window shows, listed for lupdate, which reads only\n"
        "// QT_TRANSLATE_NOOP in sources (see src/app/CoreTexts.h). Written by the update_core_texts\n"
        "// target: do not edit. ctest's core_texts_listed fails when this list and the core differ.\n"
        "// lupdate reads this file; nothing compiles it.\n"
        "static const char* const CoreTexts[] = {\n";
    for (const TCoreText& text : texts) {
        source += "    QT_TRANSLATE_NOOP(" + Literal(text.Context) + ", " + Literal(text.Text) + "),\n";
    }
    source += "};\n";
    return source;
}
