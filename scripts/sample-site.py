#!/usr/bin/env python3
"""A sample advertising site on loopback, for the demonstration run: serves an
advertising list of our own (20 entries, code page 936) at /good/adtitle/ and a small
page for every other path. usage: sample-site.py [port [ready-file]]; the ready file is
created once the site listens. When it cannot listen it says why and exits with 1."""
import http.server
import sys

ENTRIES = [
    "本条目不会播放",
    "欢迎使用*Trelvix*窗口查看工具",
    "句柄、类名、父窗口*一目了然",
    "按下*开始句柄追踪*再把鼠标停在任意窗口上",
    "透明浮窗*紧跟鼠标*显示窗口信息",
    "内存使用情况*实时刷新",
    "本机内网IP*一眼可见",
    "点击这里*了解更多功能",
    "轻巧绿色*无需安装",
    "支持多级父窗口*类名显示",
    "窗口文字*多行显示",
    "调试界面程序*好帮手",
    "免费下载*最新版本",
    "感谢您的支持*欢迎转告朋友",
    "开发者工具箱*持续更新",
    "今日推荐*Trelvix 窗口查看工具",
    "第十六条*不会播放",
    "第十七条*不会播放",
    "第十八条*不会播放",
    "第十九条*不会播放",
]
LIST = "<BR>".join(ENTRIES).encode("gbk")
PAGE = "<html><body><p>Trelvix 示例广告页</p></body></html>".encode("gbk")


class Site(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        body = LIST if self.path == "/good/adtitle/" else PAGE
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=gbk")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        sys.stderr.write("sample site: " + format % args + "\n")


if __name__ == "__main__":
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 18080
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Site)
    except OSError as error:
        sys.stderr.write("sample site: cannot listen on 127.0.0.1:%d: %s\n" % (port, error.strerror or error))
        sys.exit(1)
    if len(sys.argv) > 2:
        open(sys.argv[2], "w").close()
    server.serve_forever()
