#!/usr/bin/env python3
"""Writes the fuzz seeds under seeds/<target>/ and the dictionaries under
dictionaries/ (run from anywhere).

The seeds are small pages of the kinds the program downloads: information
pages in GBK, Big5 and UTF-8, search result pages, and broken markup. Pages
for the targets that read a mode byte start with b"0" (page bytes, decoded
as a download is) or b"1" (UTF-16LE code units).
"""
import pathlib
import random

HERE = pathlib.Path(__file__).resolve().parent
SEEDS = HERE / "seeds"
DICTIONARIES = HERE / "dictionaries"

SYNOPSIS = (
    "　　一九四二年冬天，北方小城的老邮差在大雪封路之前接下最后一批信件。"
    "他沿着结冰的河道走了七天，把每一封信送到山里的人家，也在路上遇见了"
    "逃难的少女、受伤的士兵和一位不肯离开村子的老教师。影片用安静的长镜头"
    "讲述战争年代普通人之间的信任与牵挂，画面朴素，配乐克制，结尾处那封"
    "迟到了三十年的回信让许多观众落泪。&hellip;本片曾获多项电影节奖项，"
    "导演以&ldquo;慢&rdquo;见长，演员表演自然真实&mdash;值得一看。"
)

SIMPLIFIED_LABELS = [
    "◎译　　名　雪路邮差",
    "◎片　　名　The Postman of the Snow Road",
    "◎年　　代　1998",
    "◎国　　家　中国",
    "◎类　　别　剧情 / 战争",
    "◎语　　言　普通话",
    "◎IMDB评分  7.9/10 from 1,204 users",
    "◎片　　长　112分钟",
]

TRADITIONAL_LABELS = [
    "◎譯　　名　雪路郵差",
    "◎片　　名　The Postman of the Snow Road",
    "◎年　　代　1998",
    "◎國　　家　中國",
    "◎類　　別　劇情 / 戰爭",
    "◎IMDB評分  7.9/10",
]

TRADITIONAL_SYNOPSIS = (
    "　　一九四二年冬天，北方小城的老郵差在大雪封路之前接下最後一批信件。"
    "他沿著結冰的河道走了七天，把每一封信送到山裡的人家，也在路上遇見了"
    "逃難的少女、受傷的士兵和一位不肯離開村子的老教師。影片用安靜的長鏡頭"
    "講述戰爭年代普通人之間的信任與牽掛，畫面樸素，配樂克制，結尾處那封"
    "遲到了三十年的回信讓許多觀眾落淚。"
)

# Head markup long enough that the body starts past the first measured
# window, as on real pages; the main block is then found.
HEAD_LINKS = "".join(
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"/css/part_%d.css\" />\r\n" % n
    for n in range(6)
)

# Markup with little text after the main block, as real pages end.
FOOTER = "".join(
    "<div class=\"footer-row\"><a href=\"/html/list_%d.html\" target=\"_blank\">"
    "<img src=\"/images/icon_%d.gif\" width=\"16\" height=\"16\" /></a></div>\r\n" % (n, n)
    for n in range(6)
)


def info_page(head_meta, labels, synopsis, download="下载地址"):
    lines = "<br />\r\n".join(labels)
    return (
        "<html><head>" + head_meta + "<title>雪路邮差</title>\r\n" + HEAD_LINKS +
        "<script type=\"text/javascript\">var ad = '<b>' + 1;</script>\r\n"
        "</head>\r\n<body>\r\n<div class=\"nav\"><a href=\"/\">首页</a> | "
        "<a href=\"/html/gndy/\">国内电影</a></div>\r\n"
        "<div id=\"Zoom\"><p><img src=\"http://img.example.net/poster/1998/snow.jpg\" "
        "alt=\"\" /><br />\r\n" + lines + "<br /><br />\r\n◎简　　介<br /><br />"
        + synopsis + "<br />" + synopsis + "<br />\r\n<span>发布时间：2009-03-01</span><br />\r\n"
        "<p><strong>" + download + "：</strong></p>\r\n"
        "<a href=\"ftp://dl:dl@dl.example.net:21/雪路邮差.rmvb\">ftp://dl.example.net/雪路邮差.rmvb</a>\r\n"
        "<a href=\"ftp://dl:dl@dl.example.net:21/雪路邮差.rmvb\">again</a>\r\n"
        "</p></div>\r\n<img src=\"http://img.example.net/shot/snow-1.jpg\">\r\n"
        + FOOTER + "</body></html>\r\n"
    )


def result_page(lines):
    return (
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gbk\"></head><body>\r\n" + "\r\n".join(lines) + "\r\n</body></html>\r\n"
    )


RESULT_LINES = [
    "<li><h3><a href=\"http://www.dy2018.com/i/98765.html\" id=\"r1\">雪路邮差 电影天堂</a></h3></li>",
    "<li><a href=\"http://movie.example.org/subject/1234/?a=1&amp;b=2\">雪路邮差 (1998)</a>"
    " <a href=\"http://cc.bing.com/cache.aspx?q=x\">快照</a></li>",
    "<li><a href=\"http://www.example.com/style.css\">x</a><a href=\"http://www.dy2018.com/i/11.html\">第二个</a></li>",
    "<li><a href=\"http://unterminated.example.com/page.html>broken",
]

BLOCKED_LINES = [
    "<a href=\"http://www.example.com/first.html\">first</a>",
    "<div>请您输入验证码以便继续访问</div> <a href=\"http://www.dy2018.com/i/1.html\">late</a>",
    "<a href=\"http://www.dy2018.com/i/2.html\">after the block</a>",
]

BROKEN_PAGES = {
    "script_unclosed": "<html><body><p>前言</p><script>var x = '<b>';"
    + "document.write('雪路邮差');" * 20,
    "script_twice_unclosed": "<SCRIPT>a</SCRIPT><body>文字<script src=x>" + "文字" * 300,
    "unterminated_tag": "<html><body><div class=\"a\"" + "◎年　　代　1998" * 40 + "<br",
    "charset_at_end": "<html><body>" + "正文内容。" * 100 + "<meta charset=",
    "entities": "<p>&nbsp;&nbsp;&Aacute;&eacute;&amp;eacute;&&eacute;&uuml&hellip;</p>"
    "<br/>&ldquo;引号&rdquo;<BR>&times;<BR/>x<br >y<br />z</p>",
    "download_first": "<p>下载地址</p><p>◎译　　名　雪</p>",
}


# What the field extraction is handed: the main block, its first unit made
# a '<' by the caller.
REGION = ("<　一个片段<br />" + "<br />\r\n".join(SIMPLIFIED_LABELS) + "<br /><br />"
          + SYNOPSIS + "<br /><span>发布时间：2009-03-01</span><br />"
          "<p><strong>下载地址：</strong></p>\r\n<a href=\"ftp://x/a.rmvb\">a</a>")


def gbk(text):
    return text.encode("gbk", errors="replace")


def write(target, name, data):
    folder = SEEDS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def utf16(text):
    return text.encode("utf-16-le")


def raw_pages():
    """Page bytes as downloaded, before any mode byte."""
    pages = {
        "info_gbk.html": gbk(info_page(
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />",
            SIMPLIFIED_LABELS, SYNOPSIS)),
        "info_big5.html": info_page(
            "<meta charset=big5>", TRADITIONAL_LABELS, TRADITIONAL_SYNOPSIS,
            download="下載地址").replace("邮", "郵").replace("发布时间", "發佈時間")
            .replace("首页", "首頁").replace("国内电影", "國內電影")
            .encode("cp950", errors="replace"),
        "info_utf8_meta.html": info_page(
            "<meta charset=\"utf-8\">", SIMPLIFIED_LABELS, SYNOPSIS).encode(),
        "info_utf8_content.html": info_page(
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">",
            SIMPLIFIED_LABELS, SYNOPSIS, download="快车下载").encode(),
        "result_links.html": gbk(result_page(RESULT_LINES)),
        "result_blocked.html": gbk(result_page(BLOCKED_LINES)),
        "nul_bytes.html": gbk("<meta charset=big5><body>前\0后" + "◎年　　代　1998<br>" * 30),
        "empty": b"",
    }
    for name, text in BROKEN_PAGES.items():
        pages[name + ".html"] = gbk(text)
    generator = random.Random(20240611)
    pages["binary_garbage"] = bytes(generator.randrange(256) for _ in range(1500))
    return pages


MARKUP_TOKENS = ["<script", "</script>", "<SCRIPT", "<body", "<BODY", "charset=",
                 "<br>", "<br/>", "<BR>", "<br />", "&nbsp;", "&amp;", "&hellip;",
                 "&eacute;", "\r\n", "<a href=\"ftp:", "<img src=\"http:",
                 "src=", "ftp:", "http:", "\">", "<", ">"]
CHINESE_TOKENS = ["◎", "　", "译名", "国家", "地区", "年代", "类别", "类別", "片名",
                  "中文", "中文简介", "IMDB", "影片类型", "下载地址", "快车下载", "发布时间"]
CHARSET_TOKENS = ["charset=", "charset=big5", "charset=utf-8", "charset=UTF-8",
                  "<meta charset=big5>", "content=\"text/html; charset=UTF-8\"",
                  "\"", "/", " ", ">", "\x00", "\xa1\xf2", "\xef\xbb\xbf", "\xc0\x80"]
RESULT_TOKENS = ["href=\"http://", "&amp;", "\"", "\r\n", "\n", "`", "|",
                 "http://www.dy2018.com/", "cache", "//bing.com", ".css"]


def escaped(data):
    return "".join(chr(b) if 0x20 <= b < 0x7f and chr(b) not in "\\\"" else "\\x%02x" % b
                   for b in data)


def write_dictionary(name, tokens):
    DICTIONARIES.mkdir(exist_ok=True)
    lines = ["# libFuzzer dictionary, written by make_seeds.py"]
    lines += ["\"%s\"" % escaped(token) for token in dict.fromkeys(tokens)]
    (DICTIONARIES / name).write_text("\n".join(lines) + "\n")


def write_dictionaries():
    page = [t.encode() for t in MARKUP_TOKENS]
    page += [utf16(t) for t in MARKUP_TOKENS[:8]]
    page += [gbk(t) for t in CHINESE_TOKENS] + [utf16(t) for t in CHINESE_TOKENS]
    write_dictionary("page.dict", page)
    write_dictionary("decode_page.dict",
                     [t.encode("latin-1") for t in CHARSET_TOKENS]
                     + [gbk(t) for t in CHINESE_TOKENS[:4]])
    write_dictionary("result_scan.dict",
                     [t.encode() for t in RESULT_TOKENS] + [gbk("请您输入验证码")])


def main():
    write_dictionaries()
    pages = raw_pages()
    for name, data in pages.items():
        write("decode_page", name, data)

    info = ["info_gbk.html", "info_big5.html", "info_utf8_meta.html",
            "info_utf8_content.html", "nul_bytes.html", "binary_garbage"]
    for target in ["content_region", "html_to_text", "info_fields", "tag_links"]:
        for name in info + [n + ".html" for n in BROKEN_PAGES]:
            write(target, name, b"0" + pages[name])
        write(target, "info_utf16.txt", b"1" + utf16(info_page("", SIMPLIFIED_LABELS, SYNOPSIS)))
        write(target, "empty", b"")
        write(target, "region_utf16.txt", b"1" + utf16(REGION))
        write(target, "region_gbk.txt", b"0" + gbk(REGION))

    write("result_scan", "result_links.html", b"0" + pages["result_links.html"])
    write("result_scan", "result_blocked.html", b"0" + pages["result_blocked.html"])
    write("result_scan", "own_lists.html", b"1" + gbk(
        "http://movie.example.org/`http://www.example.com/|.css`cache`//bing.com\n")
        + pages["result_links.html"])
    write("result_scan", "own_lists_blocked.html", b"1" + gbk("http://www.`|first\n")
        + pages["result_blocked.html"])
    write("result_scan", "binary_garbage", b"0" + pages["binary_garbage"])
    write("result_scan", "empty", b"")


if __name__ == "__main__":
    main()
