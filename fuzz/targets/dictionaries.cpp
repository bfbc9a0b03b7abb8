/*
 * Builds the token lists the mutator inserts, one accessor per kind of input. Small constexpr
 * arrays group the tokens by theme. program, values and container join several of these arrays
 * into a vector built once, on the first call. archives, music, dapFraming, settingFile and csv
 * hand out a single array as it is. Every list lives in static storage, which matters because
 * Mutator keeps only a span over its dictionary.
 */
#include "dictionaries.h"

#include <string_view>
#include <vector>

namespace qoz::fuzz::dictionaries {

using namespace std::string_view_literals;

namespace {

// Brackets, operators and separators, in both widths.
constexpr std::string_view Punctuation[] = {
    "「", "」", "（", "）", "(",  ")", "［", "］", "[",  "]", "{",  "}",    "＋", "－", "×",    "÷",    "＊",
    "／", "＾", "＆", "％", "￥", "+", "-",  "*",  "/",  "^", "%",  "\\",   ",",  "、", "，",   "。",   "：",
    "＝", "=",  "!",  "！", "_",  "’", "'",  "\"", "　", " ", "\t", "\r\n", "\r", "\n", "{**}", "{*n}", "{//}"};

// Numbers at the edges of their types.
constexpr std::string_view Numbers[] = {"0",
                                        "1",
                                        "2",
                                        "9",
                                        "-1",
                                        "0.5",
                                        "１",
                                        "1E308",
                                        "32767",
                                        "32768",
                                        "2147483647",
                                        "2147483648",
                                        "9223372036854775807",
                                        "1e-320"};

// Control structures.
constexpr std::string_view Structures[] = {
    "もし",           "もし　",       "なら",   "　なら　", "でないなら",         "他でもし　",
    "他なら",         "もし終わり",   "繰り返", "繰り返す", "回繰り返す",         "繰り返し終わり",
    "永遠に繰り返す", "から",         "まで",   "抜ける",   "繰り返しから抜ける", "手順は　",
    "終わり",         "について分岐", "の場合", "他の場合", "分岐終わり",         "へ飛べ",
    "ラベル："};

// Particles, common commands and names.
constexpr std::string_view Sentences[] = {"を",       "に",   "で",         "と",           "は、",   "へ",
                                          "の",       "が",   "を表示",     "を計算",       "に入れ", "に足せ",
                                          "から引け", "それ", "日本語処理", "を日本語処理", "宣言",   "ここだけの変数",
                                          "辞書保存", "A",    "Ａ",         "L（1）",       "ｘ"};

// Function calls.
constexpr std::string_view Functions[] = {"左（",
                                          "右（",
                                          "真ん中（",
                                          "文字数（",
                                          "置き換え（",
                                          "パターン置き換え（",
                                          "書式（",
                                          "繰り返せ（",
                                          "区切れ（",
                                          "配列取り出し（",
                                          "配列挿入（",
                                          "配列数（",
                                          "１６進数（",
                                          "日付計算（",
                                          "今（",
                                          "乱数（",
                                          "辞書（"};

// Comparisons and type tests of conditions.
constexpr std::string_view Comparisons[] = {
    "＜",   "＞",   "＜＞", "＜＝",     "＞＝",     "！＝",     "より上",       "より下",   "以上",     "以下",
    "が ",  "が、", "は ",  " から ",   " または ", "大文字",   "小文字",       "ひらがな", "カタカナ", "全角",
    "半角", "数字", "文字", "存在する", "ファイル", "フォルダ", "オブジェクト", "*",        "?"};

// Markers, hexadecimal codes, sizes and ELF bytes of packed containers. The ELF signature is split
// into two literals because a hexadecimal escape runs on through the hex digits after it, so \x7FE
// would be read as one escape. The sv suffix keeps \x00 one byte long; a plain literal converted
// to string_view would stop at the NUL and give an empty token.
constexpr std::string_view ContainerTokens[] = {"INFO:",
                                                "//FILE:",
                                                "/\\",
                                                "/END/",
                                                "1F",
                                                "0D0A",
                                                "41",
                                                "82A0",
                                                "8140",
                                                "FF",
                                                "0",
                                                ",",
                                                ",0",
                                                ",1",
                                                ",99999999999999999999",
                                                ",-1",
                                                "..",
                                                "/",
                                                "\\",
                                                "\x7F"
                                                "ELF",
                                                "\x02\x01\x01",
                                                "\x00"sv,
                                                "\xFF\xFF"};

// Brackets, comments, quotes and line ends of setting files. It also holds raw bytes and byte
// pairs that are not valid UTF-8, a one-byte NUL, and two ordinary multi-byte characters.
constexpr std::string_view SettingFileTokens[] = {
    "[",  "]",         "=",         ";",    "#",        "\"",       "'",    " ",    "\t",     "\r\n", "\r",
    "\n", "[section]", "key=value", "\x81", "\x82\xA0", "\x81\x40", "\xA0", "\xFF", "\x00"sv, "｢",    "あ"};

// Entry lines of the generated tar, names that climb or are absolute, and
// the signatures of the formats a raw archive may be in.
constexpr std::string_view ArchiveTokens[] = {"\nf ",
                                              "\nd ",
                                              "\nl ",
                                              "\nh ",
                                              "\np ",
                                              "\nc ",
                                              "\nb ",
                                              "=",
                                              ">",
                                              "../",
                                              "/",
                                              "/etc/passwd",
                                              "a/b/",
                                              "..",
                                              ".",
                                              "RAW\n",
                                              "PK\x03\x04",
                                              "PK\x05\x06",
                                              "7z\xBC\xAF\x27\x1C",
                                              "\x1F\x8B",
                                              "ustar",
                                              "\x00"sv};

// The words, brackets and lengths of a score.
constexpr std::string_view MusicTokens[] = {"ド",   "レ", "ミ", "ファ", "ソ", "ラ", "シ", "休み", "上", "下",
                                            "音量", "＃", "ｂ", "＠",   "（", "）", "｛", "｝",   "＾", ".",
                                            " ",    ",",  "4",  "16",   "32", "0",  "-1", "99999"};

// Headers and their parts.
constexpr std::string_view DapFramingTokens[] = {"Content-Length: ",
                                                 "content-length:",
                                                 "\r\n",
                                                 "\r\n\r\n",
                                                 "\n",
                                                 ":",
                                                 "0",
                                                 "2",
                                                 "-1",
                                                 "99999999999",
                                                 "{}",
                                                 "{\"seq\":1}",
                                                 "X-Other: 1\r\n"};

// Quotes, separators and cell escapes, including the wide list separators that tableOf in the CSV
// target strips. The raw parsing calls there still meet these separators.
constexpr std::string_view CsvTokens[] = {",",
                                          "\"",
                                          "\"\"",
                                          "\r\n",
                                          "\r",
                                          "\n",
                                          "{**}",
                                          "{*n}",
                                          "{//}",
                                          "{*/}",
                                          "、",
                                          "，",
                                          " ",
                                          "1",
                                          "-1.5",
                                          "1E5",
                                          "「",
                                          "」",
                                          "あ"};

// Joins any number of arrays in argument order. The fold over the comma operator appends each
// array in turn, and Sizes is deduced from each array's length, so joined(A, B) with three and two
// entries yields A's three and then B's two. Duplicates are kept: container() holds the comma, the
// slash, the backslash and "0" twice each.
template <std::size_t... Sizes>
std::vector<std::string_view> joined(const std::string_view (&... parts)[Sizes])
{
    std::vector<std::string_view> all;
    (all.insert(all.end(), std::begin(parts), std::end(parts)), ...);
    return all;
}

}  // namespace

std::span<const std::string_view> program()
{
    // Initialised once, on the first call, with the language's thread-safe static initialisation.
    // The returned span views this vector, so it stays valid for the rest of the program.
    static const std::vector<std::string_view> all = joined(Punctuation, Numbers, Structures, Sentences, Functions);
    return all;
}

std::span<const std::string_view> values()
{
    // The same five arrays as program(), in the same order, followed by Comparisons, so every
    // program token is also a values token.
    static const std::vector<std::string_view> all = joined(
        Punctuation, Numbers, Structures, Sentences, Functions, Comparisons);
    return all;
}

std::span<const std::string_view> container()
{
    // ContainerTokens come first, then four of the program arrays; Functions is not among them.
    static const std::vector<std::string_view> all = joined(
        ContainerTokens, Punctuation, Numbers, Structures, Sentences);
    return all;
}

std::span<const std::string_view> archives()
{
    // A constexpr array converts to the span directly, with no copy, and the span's length is the
    // array's element count, 22 here.
    return ArchiveTokens;
}

std::span<const std::string_view> music()
{
    return MusicTokens;
}

std::span<const std::string_view> dapFraming()
{
    return DapFramingTokens;
}

std::span<const std::string_view> settingFile()
{
    // Holds 22 tokens, among them the one-byte NUL kept by the sv suffix.
    return SettingFileTokens;
}

std::span<const std::string_view> csv()
{
    return CsvTokens;
}

}  // namespace qoz::fuzz::dictionaries
