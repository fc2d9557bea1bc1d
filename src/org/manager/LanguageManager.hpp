#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"
#include "rt/data/Xml.hpp"

namespace velmora::rt {
class TextField;
}

namespace velmora {

// Texts by language id in the current language, with line breaks and positional placeholders
// filled in; can shrink a text field's font until its text fits.
class LanguageManager : public Singleton<LanguageManager>, public IManager {
public:
    explicit LanguageManager(Token) {}

    void initialize() override {}
    // Turns a language document (<content><text id="...">...</text>...</content>) into the table
    // of `domain`, replacing an earlier one; the current table becomes that of the default domain.
    void addLanguage(const std::string& domain, const rt::XmlDocument& document);
    // The text of an id with "<br>" as line breaks; "" for a missing id or before any table.
    std::string getValueById(std::string_view id) const;
    // The same, with each argument filling the next "<%...%>" placeholder (never across a line
    // break). Surplus arguments change nothing; surplus placeholders stay.
    std::string getTextByID(std::string_view id, const std::vector<std::string>& arguments) const;
    std::string getTextByID(std::string_view id) const { return getValueById(id); }
    // Sets the field's text (getTextByID when arguments are given, even none; else getValueById)
    // and shrinks it to fit.
    void autoTextFieldById(rt::TextField* field, std::string_view id,
                           const std::optional<std::vector<std::string>>& arguments = std::nullopt) const;
    // While the text is wider (then taller) than the field and the size is above 9: size - 1.
    // A text of mixed sizes steps every character down together, none below 9.
    static void adjustTextField(rt::TextField* field);
    // Number of "%" characters in the text divided by two.
    int getValueNumById(std::string_view id) const;

    const std::string& currDomain() const { return m_currDomain; }
    bool hasTable(const std::string& domain) const { return m_tables.count(domain) != 0; }

private:
    const std::map<std::string, std::string, std::less<>>* currentTable() const;
    std::string m_currDomain = "ZH";
    std::map<std::string, std::map<std::string, std::string, std::less<>>> m_tables;
};

}  // namespace velmora
