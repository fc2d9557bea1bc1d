/*
 * Keeps one id-to-text table per domain and answers lookups from the table of the current domain.
 * A lookup first turns line-break marks into real breaks, then fills placeholders from left to
 * right, and the result can be put into a text field whose font is reduced until it fits.
 * addLanguage must have supplied the current domain's table first; until then lookups give an
 * empty string.
 */
#include "org/manager/LanguageManager.hpp"

#include <algorithm>
#include <cmath>

#include "org/manager/GlobalManagerState.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {
namespace {
std::string withLineBreaks(std::string text) {
    std::size_t pos = 0;
    while ((pos = text.find("<br>", pos)) != std::string::npos) {
        text.replace(pos, 4, "\n");
        // Steps past the inserted break, so "a<br><br>b" ends up with two breaks in a row.
        pos += 1;
    }
    return text;
}

// Replaces the first "<%...%>" (the shortest run, never across a line break).
bool fillPlaceholder(std::string& text, const std::string& value) {
    std::size_t search = 0;
    while (true) {
        auto open = text.find("<%", search);
        if (open == std::string::npos) return false;
        // The end is sought after the two opening characters, so the percent sign in "<%>" cannot
        // serve as both start and end.
        auto close = text.find("%>", open + 2);
        auto newline = text.find('\n', open + 2);
        if (close == std::string::npos) return false;
        if (newline != std::string::npos && newline < close) {
            search = open + 2;  // this mark has no end on its line; look further on
            continue;
        }
        // In "Hi <%n%>!" open is 3 and close is 6, so 5 characters are replaced, marks included.
        text.replace(open, close + 2 - open, value);
        return true;
    }
}
}  // namespace

void LanguageManager::addLanguage(const std::string& domain, const rt::XmlDocument& document) {
    // The default domain takes precedence over the one just loaded, so adding a table for another
    // domain does not switch the texts.
    m_currDomain = GlobalManagerState::defaultDomain.empty() ? domain : GlobalManagerState::defaultDomain;
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& node : rt::xml::children(document.root(), "text")) {
        // When an id occurs twice, the later entry wins.
        table[rt::xml::attribute(node, "id")] = rt::xml::text(node);
    }
    m_tables[domain] = std::move(table);
}

const std::map<std::string, std::string, std::less<>>* LanguageManager::currentTable() const {
    auto it = m_tables.find(m_currDomain);
    return it == m_tables.end() ? nullptr : &it->second;
}

std::string LanguageManager::getValueById(std::string_view id) const {
    const auto* table = currentTable();
    if (!table) return {};
    auto it = table->find(id);
    if (it == table->end()) return {};
    return withLineBreaks(it->second);
}

std::string LanguageManager::getTextByID(std::string_view id, const std::vector<std::string>& arguments) const {
    // Line breaks are already converted here, so a "<br>" also ends the search for a placeholder's
    // closing mark.
    std::string text = getValueById(id);
    for (const auto& arg : arguments) {
        // A filled placeholder is gone from the text, so the next argument finds the following
        // one. Once none is left, the other arguments are skipped.
        if (!fillPlaceholder(text, arg)) break;
    }
    return text;
}

void LanguageManager::autoTextFieldById(rt::TextField* field, std::string_view id,
                                        const std::optional<std::vector<std::string>>& arguments) const {
    if (!field) return;
    field->setText(arguments ? getTextByID(id, *arguments) : getValueById(id));
    adjustTextField(field);
}

void LanguageManager::adjustTextField(rt::TextField* field) {
    if (!field) return;
    rt::TextFormat format = field->getTextFormat();
    // A size is present when the whole text shares one; then a single value can be stepped down
    // for the entire field.
    if (format.size) {
        double size = *format.size;
        // Both passes share size, so the height pass continues from where the width pass stopped.
        auto shrink = [&](auto tooBig) {
            while (tooBig() && size > 9) {
                // Fractions are dropped on the first step: 12.5 becomes 11, then 10, then 9.
                size = std::floor(size) - 1;
                rt::TextFormat f;
                f.size = size;
                field->setTextFormat(f);
            }
        };
        shrink([&] { return field->textWidth() > field->width(); });
        shrink([&] { return field->textHeight() > field->height(); });
        return;
    }
    // Mixed sizes: every character steps down by 1 point at a time (none below 9), keeping the
    // differences between them, until the text fits or its largest size has reached 9.
    const int n = field->length();
    if (n == 0) return;
    // Characters without a size count as 0, so they never keep the loop going.
    auto largest = [&] {
        double m = 0;
        for (int i = 0; i < n; ++i) m = std::max(m, field->getTextFormat(i, i + 1).size.value_or(0));
        return m;
    };
    auto shrink = [&](auto tooBig) {
        // Sizes 20 and 12 go to 19 and 11, 18 and 10, then 17 and 9. From there only the larger
        // one shrinks, until the text fits or it reaches 9 too.
        while (tooBig() && largest() > 9) {
            for (int i = 0; i < n; ++i) {
                const double s = field->getTextFormat(i, i + 1).size.value_or(0);
                if (s <= 9) continue;
                rt::TextFormat f;
                // The lower bound matters for fractions: 9.5 would otherwise drop to 8.
                f.size = std::max(9.0, std::floor(s) - 1);
                field->setTextFormat(f, i, i + 1);
            }
        }
    };
    shrink([&] { return field->textWidth() > field->width(); });
    shrink([&] { return field->textHeight() > field->height(); });
}

// A placeholder holds two percent signs, so "<%a%> of <%b%>" gives 4 / 2 = 2. An odd sign is lost
// in the integer division: 5 / 2 is also 2.
int LanguageManager::getValueNumById(std::string_view id) const {
    std::string text = getValueById(id);
    return static_cast<int>(std::count(text.begin(), text.end(), '%')) / 2;
}

}  // namespace velmora
