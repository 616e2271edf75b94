// Choosing the cloud whose folder holds the documents.
import { useI18n } from '../../i18n/react';
import { chooseCloud, type CloudProvider } from '../controller';
import { closeCloudChooser, useCloudChooserOpen } from './chooserOpen';
import { CloudPrompt } from './CloudPrompt';

export function CloudChooser() {
  const { t } = useI18n();
  const open = useCloudChooserOpen();
  const pick = (provider: CloudProvider) => {
    closeCloudChooser();
    void chooseCloud('desktop', provider);
  };
  return (
    <CloudPrompt
      visible={open}
      title={t('x17cloud.chooseTitle')}
      icon="cloud-outline"
      body={t('x17cloud.chooseBody')}
      onClose={closeCloudChooser}
      options={[
        { key: 'icloud', label: t('x17cloud.optIcloud'), sub: t('x17cloud.optIcloudSubDesk'), icon: 'cloud-outline', onPress: () => pick('icloud') },
        { key: 'gdrive', label: t('x17cloud.optGdrive'), sub: t('x17cloud.optGdriveSubDesk'), icon: 'logo-google', onPress: () => pick('gdrive') },
      ]}
    />
  );
}
