// Puts the cloud-folder mirror into the page: its per-account host and its settings rows.
import { createElement } from 'react';
import { setCloudFetcher } from '../../files/ensure';
import { registerHost } from '../../router/hosts';
import { registerSettingsRow } from '../../settings/slots';
import { deviceId } from '../../account';
import { cloudFetchLocal, configureCloud } from '../controller';
import { CloudFolderDialogs } from './CloudFolderDialogs';
import { CloudFolderSettings } from './CloudFolderSettings';
import { MixedCloudsLine } from './MixedCloudsLine';

export function installCloudFolder(): void {
  configureCloud({
    deviceId: () => {
      try {
        return deviceId() || null;
      } catch {
        return null;
      }
    },
  });
  setCloudFetcher(cloudFetchLocal);
  registerHost('cloudFolderDialogs', () => createElement(CloudFolderDialogs));
  registerSettingsRow('files', 'cloudFolder', CloudFolderSettings);
  registerSettingsRow('files', 'mixedClouds', MixedCloudsLine);
}
