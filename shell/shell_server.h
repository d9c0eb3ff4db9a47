// The web shell's HTTP server. Every request passes the access rules
// first. Then it serves the pages of the working folder and the
// placeholder, each with the tab's script, the collection's pictures and
// the tabs' event streams, and takes the tabs' commands and reports, which
// it hands to the view on the user-interface thread.
#ifndef REELBOARD_SHELL_SHELL_SERVER_H_
#define REELBOARD_SHELL_SHELL_SERVER_H_

#include <httplib.h>

#include <optional>
#include <thread>

#include "shell/access_rules.h"
#include "view/collection_pictures.h"
#include "shell/listen_address.h"
#include "shell/page_addresses.h"
#include "shell/tab_events.h"
#include "shell/tab_host.h"
#include "shell/work_queue.h"
#include "view/reelboard_view.h"

class ShellServer {
 public:
  // All of them outlive the server.
  ShellServer(ReelboardView& view, TabHost& host, TabEvents& events, WorkQueue& ui,
              PageAddresses pages);
  ~ShellServer();
  ShellServer(const ShellServer&) = delete;
  ShellServer& operator=(const ShellServer&) = delete;

  // Listens on `address`. Returns the port taken (a free one for port 0),
  // or nothing when the address cannot be listened on.
  std::optional<int> Listen(const ListenAddress& address);

  // Answers requests under `rules` from now on, on threads of its own.
  void Start(AccessRules rules);

  // Ends the tabs' event streams, stops answering and waits for the
  // requests in progress.
  void Stop();

 private:
  void Answer(const httplib::Request& request, httplib::Response& response);
  void AnswerGet(const httplib::Request& request, httplib::Response& response);
  void AnswerPost(const httplib::Request& request, httplib::Response& response);
  void AdmitToken(const httplib::Request& request, httplib::Response& response);
  void ServePage(const std::u16string& file, httplib::Response& response);
  void ServePlaceholder(httplib::Response& response);
  void ServePicture(const httplib::Request& request, httplib::Response& response);
  void StreamEvents(const httplib::Request& request, httplib::Response& response);
  void TakeCommand(const httplib::Request& request, httplib::Response& response);
  void TakeReport(const httplib::Request& request, httplib::Response& response);

  // The library's server, with its listening socket in reach.
  class HttpServer : public httplib::Server {
   public:
    int listeningSocket() const { return svr_sock_; }
  };

  ReelboardView& view_;
  TabHost& host_;
  TabEvents& events_;
  WorkQueue& ui_;
  const PageAddresses pages_;
  CollectionPictures pictures_;
  std::optional<AccessRules> rules_;  // set before the first request
  HttpServer server_;
  std::thread thread_;
};

#endif  // REELBOARD_SHELL_SHELL_SERVER_H_
