/*
 * Declarations for a parser that reads resource script text through a ScriptLexer and stores what
 * it reads in the library given to the constructor. The public parse() drives it, each private
 * parse* method takes one kind of block, and the helpers below them read ids, numbers, flags,
 * strings, commas and block brackets, reporting errors through failAt.
 */
#pragma once
// Reads a resource script into a resource library.

#include "platform/resources/iresource.h"
#include "platform/resources/scriptlexer.h"

class ResourceScriptParser {
public:
    ResourceScriptParser(std::string_view text, const IResourceLibrary::AssetLoader& assets,
                         IResourceLibrary& into);
    void parse();

private:
    void parseMenu();
    void parseMenuItems(std::vector<MenuItem>& items);
    void parseAccelTable();
    void parseDialogTemplate();
    DialogItem parseDialogHead();
    DialogItem parseControl();
    void parseItemOptions(DialogItem& item);
    void parsePresParam(DialogItem& item);
    void parseControlData(DialogItem& item);
    void parseStringTable();
    void parseAsset(std::map<ResourceId, ResourceBytes>& table, const char* kind);

    ResourceId parseResourceId(const char* what);
    void skipLoadOptions();
    void expectBegin();
    bool atEnd(); // consumes END or '}'
    void expectComma();
    bool acceptComma();
    long parseNumber(const char* what);
    StyleFlags parseFlags(const char* what);
    IString parseString(const char* what);
    bool peekWord(const char* word);
    [[noreturn]] void failAt(const ScriptToken& token, const std::string& message);

    ScriptLexer lex;
    // Both this loader and the library are held by reference, so each must outlive the parser.
    const IResourceLibrary::AssetLoader& loadAsset;
    IResourceLibrary& lib;
};
