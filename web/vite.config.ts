import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { iconsPlugin } from './lib/kit/icons/vitePlugin.ts';
import { viewerPlugin } from './lib/files/viewer/viewerPage.ts';
import { ocrAssetsPlugin } from './lib/acct/ocr/vitePlugin.ts';

export default defineConfig({
  base: '/',
  plugins: [react(), iconsPlugin(), viewerPlugin(), ocrAssetsPlugin()],
  resolve: {
    extensions: ['.web.tsx', '.web.ts', '.tsx', '.ts', '.web.js', '.js', '.mjs', '.json'],
  },
  // The development server's pre-bundling ignores the ".web" files this
  // package relies on; served as source it resolves them like the build does.
  optimizeDeps: { exclude: ['react-native-safe-area-context'] },
  define: {
    __DEV__: 'false',
  },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: false,
    chunkSizeWarningLimit: 4096,
  },
  test: {
    environment: 'happy-dom',
    // Browser-driven and large component tests run long on a loaded machine.
    testTimeout: 30_000,
    // One e2e page build per run, shared by the browser tests.
    env: { TL_E2E_RUN: String(Date.now()) },
    include: ['**/*.test.{ts,tsx}'],
    exclude: ['node_modules/**', 'dist/**'],
    // Packages written for react-native resolve their web files only when Vite transforms them.
    server: { deps: { inline: ['react-native-safe-area-context'] } },
    alias: { 'react-native-safe-area-context': 'react-native-safe-area-context/lib/module/index.js' },
  },
});
