// A private X server for the window, and a free port for its driver:
// shared by the window test and the window benchmark.

import { spawn } from 'node:child_process';
import net from 'node:net';

// Starts Xvfb on the first free display; resolves to [process, ":N"].
export function startXServer() {
  return new Promise((resolve, reject) => {
    const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x900x24',
                                 '-nolisten', 'tcp', '-noreset'],
                        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    child.on('error', reject);
    child.stdio[3].once('data', (data) => resolve([child, `:${String(data).trim()}`]));
  });
}

export function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}
