/*
 * Holds the texts of the information window's six pages as string constants, and lists them in tab
 * order with their tab captions and scroll bar choices. Each text opens with a banner built from
 * the page title at compile time.
 */
#include "InfoTexts.h"

// One line of forty asterisks, ending in CR LF like every line of the texts.
#define STARS "****************************************\r\n"
// Puts the title, indented by twelve blanks, between two star lines and adds a blank line; it
// relies on adjacent literal concatenation, so text must be a string literal, and the page body
// follows straight after the macro.
#define TITLE(text) STARS "            " text "\r\n" STARS "\r\n"

namespace {

// Each page body is one literal joined from many adjacent pieces, each line ending in CR LF.
const char* const TermsText = TITLE(
    "版权信息") "《Lexigage》主观版是 Tarnvik 系列产品之一，是免费软件。\r\n"
                "\r\n"
                "一、免费使用\r\n"
                "任何个人、学校、培训机构和其他单位都可以免费使用本软件，不需要注册，也不收取任何费用。\r\n"
                "\r\n"
                "二、自由传播\r\n"
                "在完整保留全部文件（包括本说明）且不作任何修改的前提下，您可以自由复制本软件，"
                "送给他人，或放在网站、光盘上供人下载。不得出售本软件，不得将它与收费产品捆绑销售，"
                "也不得在传播时收取除介质费用以外的任何费用。\r\n"
                "\r\n"
                "三、免责声明\r\n"
                "本软件按现状提供，不附带任何形式的担保。因使用本软件所造成的任何损失，作者概不负责。\r\n"
                "\r\n"
                "四、权利保留\r\n"
                "本软件的程序、词库及其他文件的一切权利均由 Tarnvik 保留。上述条款未明确授予的权利，均予保留。\r\n";

const char* const UsageText =
    TITLE("使用说明") "一、系统要求\r\n"
                      "    处理器：133 MHz 或更快\r\n"
                      "    内存：32 MB 或更多\r\n"
                      "    硬盘：3 MB 以上可用空间\r\n"
                      "    操作系统：Windows 95/98、Windows NT 或 Windows 2000\r\n"
                      "\r\n"
                      "二、测试方法\r\n"
                      "1. 程序每次列出一批十个英语单词。\r\n"
                      "2. 对每个单词，如果您认识它，请按“认识”；如果不认识，请按“不认识”。"
                      "选错了可以直接改按另一个按钮。\r\n"
                      "3. 十个单词全部选择完后，按“继续下一页”，即可看到您目前的词汇量估计值和下一批单词。\r\n"
                      "4. 重复以上步骤，直到估计值基本稳定为止。一般测试 100 到 200 个单词就足够了。\r\n"
                      "5. 测完 200 个单词后，您可以把自己的成绩加入排行榜。\r\n"
                      "6. 按“重新开始”可以从头再测一次。\r\n"
                      "\r\n"
                      "三、注意事项\r\n"
                      "请如实作答：只有确实知道词义的单词才算“认识”。估计值只反映您认识的词汇量，"
                      "并不代表您能熟练运用这些单词。\r\n";

const char* const ProductsText =
    TITLE("系列产品") "Tarnvik 系列产品是为中国的英语学习者编写的小型学习软件。\r\n"
                      "\r\n"
                      "《Lexigage》主观版\r\n"
                      "    英语词汇量自测软件。您只需判断自己是否认识屏幕上的单词，程序就会根据您的回答"
                      "不断调整出题范围，在几分钟内估计出您的英语词汇量。它的词库收录了按使用频率排列的"
                      "两万六千多个英语单词，测试范围是其中最常用的一万六千个。\r\n"
                      "\r\n"
                      "    测试结果可以帮助您了解自己的词汇水平，选择合适的阅读材料，并检验一段时间以来"
                      "背单词的效果。\r\n"
                      "\r\n"
                      "本系列的其他产品正在开发之中，敬请留意。\r\n";

const char* const ContactText =
    TITLE("联系方式") "如果您对本软件有任何意见或建议，或者发现了程序中的错误，欢迎来信告诉我们。\r\n"
                      "\r\n"
                      "电子邮件：lexigage@example.com\r\n"
                      "网站：http://www.example.com/lexigage/\r\n"
                      "\r\n"
                      "来信请注明您使用的软件版本和操作系统。\r\n";

const char* const VersionText = TITLE("版本信息") "《Lexigage》主观版1.02\r\n";

const char* const DownloadText = TITLE("软件下载") "本软件的最新版本可以从以下地址免费下载：\r\n"
                                                   "\r\n"
                                                   "http://www.example.com/lexigage/\r\n"
                                                   "\r\n"
                                                   "欢迎您把本软件介绍给您的同学和朋友。\r\n";

} // namespace

// The order here is the tab order: InfoForm makes sheet k+1 from entry k, and InfoStartPage
// indexes this array. Only the first three entries, which hold the longer texts, get a vertical
// scroll bar.
const std::array<TInfoPage, InfoPageCount> InfoPages = {{
    {"版权信息", TermsText, true},
    {"使用说明", UsageText, true},
    {"系列产品", ProductsText, true},
    {"联系方式", ContactText, false},
    {"版本信息", VersionText, false},
    {"软件下载", DownloadText, false},
}};
